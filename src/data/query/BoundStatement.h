#pragma once

#include <QString>
#include <QVariantList>

// A statement with "?" placeholders and the values bound to them, in order.
struct BoundStatement
{
    QString sql;
    QVariantList params;

    // Appends a piece of text and the values of its placeholders.
    BoundStatement &add(const QString &text, const QVariantList &values = {})
    {
        sql += text;
        params += values;
        return *this;
    }
};
