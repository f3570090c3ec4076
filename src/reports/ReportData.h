#pragma once

#include "dataset/DatasetContent.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

// What the program hands a template: variables by name and tables by name, both found without
// regard to case. Values are printed as they stand.
class ReportData
{
public:
    void setVariable(const QString &name, const QVariant &value);
    std::optional<QVariant> variable(const QString &name) const;
    QStringList variableNames() const;

    void setTable(const QString &name, DatasetContent table);
    const DatasetContent *table(const QString &name) const;

private:
    QHash<QString, QPair<QString, QVariant>> m_variables; // lower-case name -> (name, value)
    QHash<QString, DatasetContent> m_tables;               // lower-case name -> table
};
