#pragma once

#include "masterdata/MasterDataScreen.h"

#include <QObject>
#include <QVariant>

#include <functional>

class RecordSet;

// Puts a grid's rules on its record set: after every opening the database's own not-null marks give
// way to the screen's required inputs (which name the input as the user knows it) and the fields that
// are never typed become read-only; a new row starts with its defaults and its join key, and the
// fields typed only on insert are open while the row is new.
class RowRules : public QObject
{
    Q_OBJECT

public:
    RowRules(RecordSet &records, GridRules rules, QObject *parent = nullptr);

    // A detail row takes the key of its main row into `field`.
    void setJoin(const QString &field, std::function<QVariant()> key);
    // Run after every opening: the record set's fields come anew from the query.
    void applyToFields();

    const GridRules &rules() const { return m_rules; }
    // Runs the writing of the change log: a new row's insert-only values and its join key are
    // written too, though read-only to the user.
    void whileWriting(const std::function<void()> &write);

private:
    void stateChanged();
    void setInsertOnlyReadOnly(bool readOnly);

    RecordSet &m_records;
    GridRules m_rules;
    QString m_joinField;
    std::function<QVariant()> m_joinKey;
};
