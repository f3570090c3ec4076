#pragma once

#include <QString>

// One formula line as the main window hands it to the weighing window.
struct TMixLine
{
    qint32 Row = 0;       // line number, from 1
    qint32 Mix = 0;       // key in MIXI
    QString Ime;          // mix name ("ime": name)
    double Kolicina = 0;  // quantity ("količina") as stored in the formula; only proportions matter
    double Sumarno = 0;   // running total of the targets up to this line
    double Natehtano = 0; // weighed so far, grams
    double Zaloga = 0;    // stock of the mix, litres
    double MinZaloga = 0; // its minimum stock, litres
    double Gostota = 0;   // density ("gostota"), g/ml
    double VOC = 0;       // volatile organic compounds, g/l
};
