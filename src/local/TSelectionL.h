#pragma once

#include <QString>

// The criteria of the own-formula search tab; empty texts and year 0 restrict nothing.
struct TSelectionL
{
    QString Znamka;
    QString Barva_Ime;
    QString Bar_Koda;
    QString Barva_Osnovna_Opis;
    int Leto = 0;

    bool isEmpty() const
    {
        return Znamka.isEmpty() && Barva_Ime.isEmpty() && Bar_Koda.isEmpty() && Barva_Osnovna_Opis.isEmpty() && Leto == 0;
    }
};
