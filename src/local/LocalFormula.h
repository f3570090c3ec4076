#pragma once

#include "data/formula/FormulaLine.h"

#include <QString>
#include <QVector>

// A formula kept in the own-data folder (an own formula or a history record) as the formula view
// shows it: its lines with their mixes' facts, and its comment.
struct LocalFormula
{
    bool found = false;
    QVector<FormulaLine> lines;
    QString comment;
};
