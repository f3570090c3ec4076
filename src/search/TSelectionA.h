#pragma once

#include <QString>

// Criteria of selection A; 0 or an empty text means the criterion is not set.
struct TSelectionA
{
    int Znamka = 0;
    int Barva_Osnovna = 0;
    int Barva_Ime = 0;
    QString Bar_Koda;
    int Tip_Vozila = 0;
    int Model = 0;
    int Leto = 0;
    QString Drzava;

    bool anySet() const
    {
        return Znamka || Barva_Osnovna || Barva_Ime || !Bar_Koda.isEmpty() || Tip_Vozila || Model || Leto
            || !Drzava.isEmpty();
    }
};

// The box of selection A whose list is being built.
enum class TFieldsA { flNone, flZnamka, flBarva_Ime, flBarva_Osnovna, flBarva_Koda, flTip_Vozila, flModel, flLeto, flDrzava };
