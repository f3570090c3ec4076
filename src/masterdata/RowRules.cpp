/*
 * Drives the read-only and required flags of a record set from a grid's rules. applyToFields sets
 * the flags after an opening; from then on the state signal opens or closes the insert-only fields
 * and fills in a new row. Writing the change log goes through whileWriting, which lifts some of
 * the flags and puts them back afterwards.
 */
#include "masterdata/RowRules.h"

#include "dataset/RecordSet.h"

#include <QScopeGuard>

RowRules::RowRules(RecordSet &records, GridRules rules, QObject *parent)
    : QObject(parent)
    , m_records(records)
    , m_rules(std::move(rules))
{
    connect(&m_records, &RecordSet::stateChanged, this, &RowRules::stateChanged);
}

void RowRules::setJoin(const QString &field, std::function<QVariant()> key)
{
    m_joinField = field;
    m_joinKey = std::move(key);
}

void RowRules::applyToFields()
{
    for (const DatasetField &field : m_records.fields())
        m_records.setFieldRequired(field.name, false);
    // Insert-only fields start closed and stateChanged opens them for a new row. Names the query
    // does not return are skipped.
    for (const QStringList *names : {&m_rules.readOnly, &m_rules.insertOnly})
        for (const QString &name : *names)
            if (m_records.fieldIndex(name) >= 0)
                m_records.setFieldReadOnly(name, true);
}

void RowRules::setInsertOnlyReadOnly(bool readOnly)
{
    for (const QString &name : std::as_const(m_rules.insertOnly))
        if (m_records.fieldIndex(name) >= 0)
            m_records.setFieldReadOnly(name, readOnly);
}

void RowRules::whileWriting(const std::function<void()> &write)
{
    // Fields read-only to the user but the row's own are written: the typed key, the join key.
    const bool joined = m_joinKey && m_records.fieldIndex(m_joinField) >= 0;
    setInsertOnlyReadOnly(false);
    if (joined)
        m_records.setFieldReadOnly(m_joinField, false);
    // The guard also runs when write throws. It looks at the state after the writing, so
    // insert-only fields stay open only if the set is still in Insert.
    const auto restore = qScopeGuard([this, joined] {
        setInsertOnlyReadOnly(m_records.state() != RecordSet::State::Insert);
        if (joined)
            m_records.setFieldReadOnly(m_joinField, true);
    });
    write();
}

void RowRules::stateChanged()
{
    const bool inserting = m_records.state() == RecordSet::State::Insert;
    setInsertOnlyReadOnly(!inserting);
    if (!inserting)
        return;
    // Defaults come before the join key, so the key wins if both name the same field.
    for (auto value = m_rules.defaults.cbegin(); value != m_rules.defaults.cend(); ++value)
        if (m_records.fieldIndex(value.key()) >= 0)
            m_records.setValue(value.key(), value.value());
    if (m_joinKey && m_records.fieldIndex(m_joinField) >= 0) {
        // The join column is read-only to the user, not to the row's own rules.
        m_records.setFieldReadOnly(m_joinField, false);
        m_records.setValue(m_joinField, m_joinKey());
        m_records.setFieldReadOnly(m_joinField, true);
    }
}
