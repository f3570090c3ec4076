#pragma once

#include <QString>

// One line of a formula being scaled: the stored quantity (only proportions matter), the mix's
// density (g/ml) and price per litre, and the target in grams the scaling computes.
struct FormulaLine
{
    int mix = 0;
    QString name;
    double storedQuantity = 0; // `KolicinaKg`
    double density = 0;        // `GOSTOTA`
    double price = 0;          // `CENA`, per litre
    double voc = 0;            // `VOC`, g/l
    double target = 0;         // `KOLICINA` after scaling, grams
    double exactTarget = 0;    // the target before its rounding: totals add these
};
