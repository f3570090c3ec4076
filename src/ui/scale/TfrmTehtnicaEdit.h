#pragma once

#include "ui/editor/TSimpleFormDx.h"

class TdmPigmora;

// "Tehtnica": one scale type with its line settings, stored as the codes the scale link reads.
class TfrmTehtnicaEdit : public TSimpleFormDx
{
    Q_OBJECT

public:
    TfrmTehtnicaEdit(TdmPigmora &pigmora, QWidget *parent = nullptr);

    // The row to open; 0 or less is refused by OpenDataset.
    int FTehtnica = 0;

    // Loads the row FTehtnica; "Ne najdem TehtnicaID" for a key of 0 or less (false: do not show).
    bool OpenDataset();
    // Opens an empty row source and starts a new row.
    void Insert();

private:
    void buildBody();
    int m_key = 0;
};
