#pragma once

#include "data/coding/ColumnCoding.h"

#include <QString>
#include <QVector>

// One table with protected columns: its key, how its columns are coded, and the data source that
// delivers them decoded.
struct CodedTable
{
    QString table;
    QString key;
    ColumnCoding coding;
    QString source;
};

// Every protected column of the formula database, in the order the coding run codes them.
const QVector<CodedTable> &CodedTables();
