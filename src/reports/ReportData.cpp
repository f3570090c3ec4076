/*
 * Stores variables and tables under lower-case keys, so a second value whose name differs only in
 * case replaces the first.
 */
#include "reports/ReportData.h"

void ReportData::setVariable(const QString &name, const QVariant &value)
{
    // The spelling given is kept beside the value for variableNames().
    m_variables.insert(name.toLower(), {name, value});
}

std::optional<QVariant> ReportData::variable(const QString &name) const
{
    const auto found = m_variables.constFind(name.toLower());
    if (found == m_variables.constEnd())
        return std::nullopt;
    return found->second;
}

QStringList ReportData::variableNames() const
{
    QStringList names;
    for (const auto &entry : m_variables)
        names.append(entry.first);
    names.sort(Qt::CaseInsensitive);
    return names;
}

void ReportData::setTable(const QString &name, DatasetContent table)
{
    m_tables.insert(name.toLower(), std::move(table));
}

const DatasetContent *ReportData::table(const QString &name) const
{
    const auto found = m_tables.constFind(name.toLower());
    // Points into the hash, so a later setTable() can invalidate it.
    return found == m_tables.constEnd() ? nullptr : &*found;
}
