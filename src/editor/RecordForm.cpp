/*
 * Decides what a single-record form may do and carries it out through RecordEditing. commands()
 * derives the enabled commands from the rights, the lock, the open flag and the edit state at each
 * call, so a listener asks again on commandsChanged. recordChanged tells that the shown record
 * must be read anew. save() and removeCurrent() emit their signals even when the post or the
 * writer throws.
 */
#include "editor/RecordForm.h"

#include "core/error/AppError.h"
#include "dataset/RecordSet.h"

#include <QScopeGuard>

RecordForm::RecordForm(RecordSet &records, RecordEditing::ChangeWriter writeChanges, QObject *parent)
    : QObject(parent)
    , m_editing(records, std::move(writeChanges))
{
    // insert(), edit() and cancel() emit no commandsChanged themselves; the record set's own
    // signals bring it.
    connect(&records, &RecordSet::stateChanged, this, &RecordForm::commandsChanged);
    connect(&records, &RecordSet::resetDone, this, &RecordForm::commandsChanged);
}

void RecordForm::setOpen(bool open)
{
    m_open = open;
    emit commandsChanged();
}

void RecordForm::setRights(const EditorRights &rights)
{
    m_rights.setScreen(rights);
    emit commandsChanged();
}

void RecordForm::setLoginRights(const EditorRights &rights)
{
    m_rights.setLogin(rights);
    emit commandsChanged();
}

void RecordForm::setLocked(bool locked)
{
    m_locked = locked;
    emit commandsChanged();
}

int RecordForm::Count() const
{
    return m_open ? records().recordCount() : 0;
}

RecordForm::Commands RecordForm::commands() const
{
    const bool editing = m_editing.isEditing();
    Commands commands;
    // Moving needs a second record, deleting only one: with Count() 1 both move commands are off
    // while remove may be on. A closed form counts 0, which turns off all three.
    commands.next = commands.previous = m_rights.both().canMove && !editing && Count() > 1;
    commands.insert = m_rights.both().canInsert && !editing && !m_locked;
    commands.remove = m_rights.both().canDelete && !editing && Count() > 0;
    commands.save = commands.cancel = editing;
    commands.print = !editing && m_open;
    return commands;
}

void RecordForm::insert()
{
    if (!m_rights.both().canInsert)
        throw AppError(QStringLiteral("Dodajanje ni dovoljeno"));
    m_editing.insert();
    emit recordChanged();
}

void RecordForm::edit()
{
    // A pending edit returns before the rights are asked, so only starting an edit can be refused.
    if (m_editing.isEditing())
        return;
    if (!m_rights.both().canEdit || m_locked)
        throw AppError(QStringLiteral("Spreminjanje ni dovoljeno"));
    m_editing.edit();
}

void RecordForm::save()
{
    const auto announce = qScopeGuard([this] { emit commandsChanged(); });
    if (!m_editing.isEditing())
        return;
    // One value per field, in field order, for the record set's own check; post() then checks the
    // form's inputs.
    QVector<QVariant> values;
    for (int field = 0; field < records().fieldCount(); ++field)
        values << records().value(field);
    records().checkRequired(values);
    m_editing.post();
}

void RecordForm::cancel()
{
    m_editing.cancel();
    emit recordChanged();
}

void RecordForm::removeCurrent()
{
    const auto announce = qScopeGuard([this] {
        emit commandsChanged();
        emit recordChanged();
    });
    m_editing.removeCurrent();
}

void RecordForm::next()
{
    // recordChanged follows only when the set accepts the new row.
    if (commands().next && records().setCurrentRow(records().currentRow() + 1))
        emit recordChanged();
}

void RecordForm::previous()
{
    if (commands().previous && records().setCurrentRow(records().currentRow() - 1))
        emit recordChanged();
}

bool RecordForm::close(CloseAnswer answer)
{
    // The form's own save() and cancel() are passed, not those of RecordEditing, so the field
    // check and the signals are kept.
    return m_editing.close(answer, [this] { save(); }, [this] { cancel(); });
}

QString RecordForm::closeQuestion(const QString &description)
{
    return QStringLiteral("Shranim spremembe %1?")
        .arg(description.isEmpty() ? QString() : QLatin1Char('\'') + description + QLatin1Char('\''));
}

QString RecordForm::deleteQuestion()
{
    return QStringLiteral("Ali potrjujete brisanje zapisa ?");
}

QString RecordForm::deleteDeclined()
{
    return QStringLiteral("Brisanje odpovedano !");
}
