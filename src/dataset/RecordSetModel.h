#pragma once

#include "core/context/FormatSettings.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

class RecordSet;

// A grid's view of a record set: one column per field, one row per record of the filtered and ordered
// view. Values show through each field's display format and are edited through its edit format;
// an edit posts at once, and a refused edit (wrong type, missing required value) leaves the record as it was.
// Row-buffered, an edit goes into the record set's edit buffer instead and waits for post or cancel;
// a record being inserted shows as an extra last row. Starting or ending an edit keeps the rows (and a
// view's current cell and open editor) where they are.
class RecordSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordSetModel(RecordSet *recordSet, const FormatSettings &settings = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column's caption instead of its field name.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setRowBuffered(bool buffered) { m_rowBuffered = buffered; }
    // The row of the record being edited or inserted; -1 while browsing.
    int editedRow() const;

    // The message of the last refused edit; empty after a successful one.
    const QString &lastError() const { return m_lastError; }

signals:
    // A typed value the field does not take (not a number, too long); the record keeps its value.
    void valueRefused(const QModelIndex &index, const QVariant &value);

private:
    void setBufferedValue(const QModelIndex &index, const QVariant &value);
    void followState();

    QPointer<RecordSet> m_recordSet;
    FormatSettings m_settings;
    QString m_lastError;
    QHash<int, QString> m_captions;
    bool m_rowBuffered = false;
    bool m_insertRowShown = false;
};
