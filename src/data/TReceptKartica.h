#pragma once

#include <QDateTime>
#include <QString>

// A formula's summary card ("recept kartica"), as RECEPT_DATA delivers it.
struct TReceptKartica
{
    qint32 Razlicica = 0;
    QDateTime Datum;
    QString OdDo;
    double VOC = 0;
    double Cena = 0;
};
