#pragma once

#include "editor/EditorRights.h"
#include "editor/GridFilter.h"
#include "editor/RecordEditing.h"

#include <QObject>
#include <QVector>

#include <functional>

class RecordSet;

// The rules of the table editor, without a window: which commands are open, row-buffered editing
// with changes written after every post and delete, the required inputs, search by number, name or
// column, filter by the selected value over the base filter, and the question on closing.
class TableEditor : public QObject
{
    Q_OBJECT

public:
    using ChangeWriter = RecordEditing::ChangeWriter;

    enum class SearchMode { ByNumber, ByName, ByColumn };
    using CloseAnswer = RecordEditing::CloseAnswer;

    struct Commands
    {
        bool insert = false;
        bool remove = false;
        bool post = false;
        bool cancel = false;
        bool print = false;
        bool open = false;
    };

    TableEditor(RecordSet &records, ChangeWriter writeChanges, QObject *parent = nullptr);

    RecordSet &records() const { return m_editing.records(); }

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The screen's own rights; `setLoginRights` bounds them by what the login may do with the table.
    void setRights(const EditorRights &rights);
    void setLoginRights(const EditorRights &rights);
    const EditorRights &rights() const { return m_rights.both(); }
    Commands commands() const;
    bool isEditing() const;

    void setRequiredInputs(const QVector<RequiredInput> &inputs) { m_editing.setRequiredInputs(inputs); }
    // `LocateStevilka` and `LocateIme`; left empty, the first and the second field.
    void setLocateFields(const QString &number, const QString &name);
    QString locateField(SearchMode mode, int focusedField) const;

    void insert();
    void edit();
    // Throws MissingInput at the first empty required input; after the post the change is written.
    void post();
    void cancel();
    void removeCurrent();

    // Orders by the mode's field and focuses the first row whose value begins with `text` (without
    // regard to case). False when not found; an empty text does nothing and returns true.
    bool search(SearchMode mode, const QString &text, int focusedField);

    void setBaseFilter(const QString &text);
    // False when the field cannot be filtered.
    bool filterBySelection(int field, const QVariant &value);
    void clearFilter();
    const GridFilter &filter() const { return m_filter; }

    // Whether closing must ask first; and what closing does with the answer: false keeps the window.
    bool closeNeedsAnswer() const { return isEditing(); }
    bool close(CloseAnswer answer);
    static QString closeQuestion(const QString &tableDescription);

    // Set after every written insert, change or deletion; the opener refreshes its own view.
    bool requestRefresh() const { return m_editing.RequestRefresh; }

signals:
    void commandsChanged();

private:
    void applyFilter();

    RecordEditing m_editing;
    RecordSet &m_records;
    bool m_open = false;
    BoundedRights m_rights;
    QString m_locateNumber = QStringLiteral("ARTIKEL");
    QString m_locateName = QStringLiteral("IME");
    GridFilter m_filter;
};
