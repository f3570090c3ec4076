#pragma once

#include <QString>

// Criteria of selection B; 0 or an empty text means the criterion is not set. The position code and the
// chip are held as the database stores them (coded in a coded database, CriteriaLookups).
struct TSelectionB
{
    QString Pigmkoda;
    int Box = 0;
    int Recept = 0;
    int Chip = 0;

    bool anySet() const { return !Pigmkoda.isEmpty() || Box || Recept || Chip; }
};

// The box of selection B whose list is being built.
enum class TFieldsB { flEmpty, flPigmkoda, flBox, flRecept, flChip };
