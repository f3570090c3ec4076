#pragma once

#include "dataset/DatasetContent.h"
#include "dataset/RowFilter.h"
#include "dataset/SortKey.h"

#include <QObject>
#include <QStringList>

// The in-memory table every screen and local file works on: typed fields, records with a change
// log, a cursor with append / edit / post / cancel / delete, and a view of the records through a
// filter and an ordering. Changes stay in the log until merged (local files) or applied (database).
class RecordSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Browse, Edit, Insert };
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit RecordSet(QObject *parent = nullptr);
    explicit RecordSet(const QVector<DatasetField> &fields, QObject *parent = nullptr);

    // Replaces fields and records at once (files, queries); filter and order stay when their fields do.
    void assign(DatasetContent content);
    const DatasetContent &content() const { return m_content; }
    void clear(); // drops the records and the change log, keeps the fields

    const QVector<DatasetField> &fields() const { return m_content.fields; }
    int fieldCount() const { return int(m_content.fields.size()); }
    int fieldIndex(const QString &name) const; // without regard to case; -1 when missing
    const DatasetField &field(int index) const { return m_content.fields[index]; }
    void setFieldFormats(const QString &name, const QString &displayFormat, const QString &editFormat = {});
    void setFieldRequired(const QString &name, bool required);
    void setFieldReadOnly(const QString &name, bool readOnly);

    // The view: records that pass the filter, in the chosen order.
    int recordCount() const { return int(m_view.size()); }
    int storageIndex(int viewRow) const { return m_view[size_t(viewRow)]; }
    QVariant value(int viewRow, int field) const { return m_content.value(m_view[size_t(viewRow)], field); }
    int currentRow() const { return m_current; }
    bool setCurrentRow(int viewRow);

    // The current record's value; while editing, the value being edited.
    QVariant value(const QString &field) const;
    QVariant value(int field) const;

    State state() const { return m_state; }
    void append();
    void edit();
    void setValue(const QString &field, const QVariant &value);
    void setValue(int field, const QVariant &value);
    void post();
    void cancel();
    void removeCurrent();
    // Edits one value of a record in one step (grids).
    void setRowValue(int viewRow, int field, const QVariant &value);
    // Throws "mandatory fields are null: " with the names of the required fields left empty.
    void checkRequired(const QVector<QVariant> &values) const;

    bool hasChanges() const;
    void mergeChangeLog();
    void cancelUpdates();
    // Undoes the logged change of one stored record (an inserted record goes away).
    void revertRow(int storageIndex);
    // Brings back a deleted record (its index among the deleted records) as it was stored.
    void restoreDeleted(int deletedIndex);
    // Values that an update handler changed while writing (new keys); not logged as changes.
    void takeBackValues(int storageIndex, const QVector<QVariant> &values);

    void setFilter(const QString &text);
    const QString &filter() const { return m_filterText; }
    void setFilterCaseInsensitive(bool caseInsensitive);
    void setOrder(const QVector<SortKey> &order);
    const QVector<SortKey> &order() const { return m_order; }
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = {});

signals:
    void aboutToReset();
    void resetDone();
    void rowChanged(int viewRow);
    // Append, edit, post or cancel moved the cursor between browsing and editing.
    void stateChanged();

private:
    int requireField(const QString &name) const;
    void requireBrowse(const char *operation) const;
    void rebuildView(int keepStorageIndex = -1);
    template <typename Change> void changeStructure(Change &&change, int keepStorageIndex = -1);
    void checkSize(int field, const QVariant &value) const;

    DatasetContent m_content;
    std::vector<int> m_view;
    int m_current = -1;
    State m_state = State::Browse;
    QVector<QVariant> m_buffer;
    QString m_filterText;
    RowFilter m_filter;
    bool m_filterCaseInsensitive = false;
    QVector<SortKey> m_order;
    std::vector<QPair<int, bool>> m_orderFields;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordSet::LocateOptions)
