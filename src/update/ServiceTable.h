#pragma once

#include "core/db/DbColumn.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVector>

// The rows one of the online service's data sources answered, with their values typed as the
// database access layer types its own (integers as qint64, texts as QString, blobs as bytes, ...).
struct ServiceTable
{
    QVector<DbColumn> columns;
    QVector<QVector<QVariant>> rows;

    // -1 when the column is missing (case-insensitive).
    int columnIndex(const QString &name) const;
    QVariant value(int row, const QString &column) const;

    // Throws AppError for an answer whose columns or rows do not have the promised shape.
    static ServiceTable fromJson(const QJsonObject &answer);
};
