#pragma once

#include <QString>

// One working line of a weighing (`dsMixi`), in weighing order. Quantities are grams, stock litres.
struct WeighingLine
{
    int ROW = 0;
    int MIX = 0;
    QString IME;
    double CENA = 0;          // per litre of the mix
    double KOLICINA = 0;      // target
    double KolicinaExact = 0; // the target before its rounding: the lines' total adds these
    double ZALOGA = 0;
    double MINZALOGA = 0;
    double GOSTOTA = 0;
    double VOC = 0;
    double NATEHTANO = 0;     // weighed so far
    double KolicinaKg = 0;    // as stored in the formula, kept for rescaling
    double NatehtanoPrej = 0; // weighed before the last tare
    QString mixSkupina;       // price group of the mix, empty when none

    bool JeTehtano() const { return NATEHTANO != 0; }
};
