#pragma once

#include "data/formula/FormulaScaling.h"
#include "formula/TReceptura.h"
#include "weighing/WeighingLine.h"
#include "weighing/WeighingSession.h"

#include <QString>
#include <QVector>

// What the formula sheet and label print: the formula header, the weighing's lines in the order its
// grid shows them, its mix groups and the texts of its amount and price.
struct FormulaSheetInput
{
    TReceptura receptura;
    QVector<WeighingLine> lines;
    QVector<MixGroupTotal> groups;
    int decimals = 1;                              // nDecimalk
    QString fmtDec = QStringLiteral("####0.0");     // the grid's quantity format (Nastavitve\fmtDec)
    QString amountText;                            // the amount field as it reads
    AmountUnit unit = AmountUnit::Litres;
    QString priceLine;                             // the price line of the weighing window
    double voc = 0;                                // the formula card's VOC

    // The weighing as it stands; the card's VOC comes from the database, so the caller adds it.
    static FormulaSheetInput fromSession(const WeighingSession &session);
};
