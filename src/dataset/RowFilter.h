#pragma once

#include "dataset/DatasetContent.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

// A filter text such as "RECEPT = 12" or "NAZIV = 'O''Hara' AND (EM = 1 OR KOLICINA >= 2.5)":
// comparisons (=, <>, <, >, <=, >=, IS [NOT] NULL) of fields and literals joined by AND, OR, NOT
// and parentheses. Keywords and field names are matched without regard to case.
class RowFilter
{
public:
    RowFilter() = default;
    // Throws DatasetError naming the place when the text cannot be read or names an unknown field.
    static RowFilter parse(const QString &text, const QVector<DatasetField> &fields);

    bool isEmpty() const { return !m_root; }
    bool matches(const DatasetContent &content, int row, bool caseInsensitive) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};
