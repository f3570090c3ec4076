/*
 * Runs a table screen over one record set: editing goes through RecordEditing, while searching and
 * filtering act on the set directly. commands() is computed from the open flag, edit state,
 * bounded rights and record count, and commandsChanged tells a listener to ask for it again.
 * Filter changes pass through applyFilter(), so the set is given the combined text of GridFilter
 * after each of them. Unlike the edits, search() emits no signal of its own.
 */
#include "editor/TableEditor.h"

#include "core/context/AppContext.h"
#include "dataset/RecordSet.h"

#include <QScopeGuard>

TableEditor::TableEditor(RecordSet &records, ChangeWriter writeChanges, QObject *parent)
    : QObject(parent)
    , m_editing(records, std::move(writeChanges))
    , m_records(records)
{
}

void TableEditor::setOpen(bool open)
{
    m_open = open;
    emit commandsChanged();
}

void TableEditor::setRights(const EditorRights &rights)
{
    m_rights.setScreen(rights);
    emit commandsChanged();
}

void TableEditor::setLoginRights(const EditorRights &rights)
{
    m_rights.setLogin(rights);
    emit commandsChanged();
}

bool TableEditor::isEditing() const
{
    return m_editing.isEditing();
}

TableEditor::Commands TableEditor::commands() const
{
    Commands commands;
    if (!m_open)
        return commands;
    commands.print = true;
    commands.open = true;
    // While a record is being edited, only post and cancel join print and open; insert and remove
    // wait until the edit ends.
    if (isEditing()) {
        commands.post = true;
        commands.cancel = true;
    } else {
        commands.insert = m_rights.both().canInsert;
        commands.remove = m_rights.both().canDelete && m_records.recordCount() > 0;
    }
    return commands;
}

void TableEditor::setLocateFields(const QString &number, const QString &name)
{
    m_locateNumber = number;
    m_locateName = name;
}

QString TableEditor::locateField(SearchMode mode, int focusedField) const
{
    // A focused field out of range, such as -1, gives an empty name, which search() reports as not
    // found.
    if (mode == SearchMode::ByColumn)
        return focusedField >= 0 && focusedField < m_records.fieldCount() ? m_records.field(focusedField).name : QString();
    const QString &named = mode == SearchMode::ByNumber ? m_locateNumber : m_locateName;
    if (m_records.fieldIndex(named) >= 0)
        return named;
    // With the named field absent, number falls back to column 0 and name to column 1; a set of
    // one column then has no field for the name and gives an empty one.
    const int fallback = mode == SearchMode::ByNumber ? 0 : 1;
    return fallback < m_records.fieldCount() ? m_records.field(fallback).name : QString();
}

void TableEditor::insert()
{
    m_editing.insert();
    emit commandsChanged();
}

void TableEditor::edit()
{
    m_editing.edit();
    emit commandsChanged();
}

void TableEditor::post()
{
    // The commands follow the record set even when writing the change fails.
    const auto announce = qScopeGuard([this] { emit commandsChanged(); });
    m_editing.post();
}

void TableEditor::cancel()
{
    m_editing.cancel();
    emit commandsChanged();
}

void TableEditor::removeCurrent()
{
    const auto announce = qScopeGuard([this] { emit commandsChanged(); });
    m_editing.removeCurrent();
}

bool TableEditor::search(SearchMode mode, const QString &text, int focusedField)
{
    if (text.isEmpty())
        return true;
    const QString field = locateField(mode, focusedField);
    if (field.isEmpty())
        return false;
    // One ascending key on this field is left as it is; any other order is replaced. Sorting comes
    // before the scan, so the match found is the first in that order.
    if (m_records.order().size() != 1 || m_records.order().front().field.compare(field, Qt::CaseInsensitive) != 0
        || m_records.order().front().descending)
        m_records.setOrder({SortKey{field, false}});
    const int column = m_records.fieldIndex(field);
    for (int row = 0; row < m_records.recordCount(); ++row) {
        // A prefix test on the value's text: "12" finds 12 and 125 but not 312.
        if (m_records.value(row, column).toString().startsWith(text, Qt::CaseInsensitive)) {
            m_records.setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void TableEditor::setBaseFilter(const QString &text)
{
    m_filter.setBaseFilter(text);
    applyFilter();
}

bool TableEditor::filterBySelection(int field, const QVariant &value)
{
    // The index is checked before field() is given it; a refused condition leaves the filter as it
    // was.
    if (field < 0 || field >= m_records.fieldCount() || !m_filter.addCondition(m_records.field(field), value))
        return false;
    applyFilter();
    return true;
}

void TableEditor::clearFilter()
{
    m_filter.clearConditions();
    applyFilter();
}

void TableEditor::applyFilter()
{
    m_records.setFilter(m_filter.text());
    emit commandsChanged();
}

bool TableEditor::close(CloseAnswer answer)
{
    return m_editing.close(answer, [this] { post(); }, [this] { cancel(); });
}

QString TableEditor::closeQuestion(const QString &tableDescription)
{
    // Without a description the built-in question ends in a blank; with "Barve" it becomes
    // "Shranim spremembe? 'Barve'".
    const QString question = GetTextDef(QStringLiteral("askSaveChanges"), QStringLiteral("Shranim spremembe?"));
    return tableDescription.isEmpty() ? question + QLatin1Char(' ')
                                      : question + QStringLiteral(" '") + tableDescription + QLatin1Char('\'');
}
