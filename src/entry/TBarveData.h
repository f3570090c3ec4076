#pragma once

#include <QString>

// The colour name the colour seek returns.
struct TBarveData
{
    int Barva_Ime = 0;
    QString Bar_Ime;
    QString BarKoda;
    QString ZnamkaIme;
    int Velja_od = 0; // 0 when not given
    int Velja_do = 0;
};
