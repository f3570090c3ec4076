#pragma once

#include "data/query/BoundStatement.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class DbConnection;
class RowTableModel;

// Turns a fetched row into what the window shows (the coded columns of a coded database decoded).
using RowDecoder = std::function<void(const QStringList &columnNames, QVector<QVariant> &row)>;

// Runs a statement and puts all its rows into the model. Columns the model already has are matched by
// name; a model without columns takes the statement's.
void loadQueryRows(DbConnection &connection, const BoundStatement &statement, RowTableModel &model,
                   const RowDecoder &decode = {});
