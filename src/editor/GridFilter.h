#pragma once

#include "dataset/DatasetField.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

// The filter of a list: conditions the user picked with "Filter po izbranem" (a field equal to a
// value, joined by OR) and the screen's base filter, which always stays in force.
class GridFilter
{
public:
    void setBaseFilter(const QString &text) { m_base = text.trimmed(); }
    const QString &baseFilter() const { return m_base; }

    // False when a condition cannot be put on the field (memo, blob, bytes).
    bool addCondition(const DatasetField &field, const QVariant &value);
    void clearConditions() { m_conditions.clear(); }
    bool hasConditions() const { return !m_conditions.isEmpty(); }

    // The record set's filter text: "(a OR b) AND (base)", the conditions alone, the base alone, or empty.
    QString text() const;

    // A value as a literal of the filter language: quoted text with quotes doubled, numbers as they are.
    static std::optional<QString> literal(const DatasetField &field, const QVariant &value);

private:
    QVector<QString> m_conditions;
    QString m_base;
};
