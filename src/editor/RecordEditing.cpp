/*
 * Changes a record set and passes each change on: post() and removeCurrent() act on the set first,
 * then hand its change log to the writer given at construction. The set's own state decides
 * whether an edit is pending, so nothing is tracked twice. An exception from a check or the writer
 * reaches the caller.
 */
#include "editor/RecordEditing.h"

#include "dataset/RecordSet.h"

RecordEditing::RecordEditing(RecordSet &records, ChangeWriter writeChanges)
    : m_records(records)
    , m_writeChanges(std::move(writeChanges))
{
}

bool RecordEditing::close(CloseAnswer answer, const std::function<void()> &save, const std::function<void()> &drop) const
{
    if (!isEditing())
        return true;
    switch (answer) {
    case CloseAnswer::Yes:
        // If save() throws, true is not returned and the window stays.
        save();
        return true;
    case CloseAnswer::No:
        drop();
        return true;
    case CloseAnswer::Cancel:
        return false;
    }
    return false;
}

bool RecordEditing::isEditing() const
{
    return m_records.state() != RecordSet::State::Browse;
}

void RecordEditing::checkRequiredInputs() const
{
    for (const RequiredInput &input : m_required) {
        const QVariant value = m_records.value(input.field);
        if (!value.isValid() || value.isNull() || value.toString().trimmed().isEmpty())
            throw MissingInput(input);
    }
}

void RecordEditing::insert()
{
    m_records.append();
}

void RecordEditing::edit()
{
    if (!isEditing())
        m_records.edit();
}

void RecordEditing::post()
{
    if (!isEditing())
        return;
    // Checked before the post, so a missing input leaves the edit pending.
    checkRequiredInputs();
    m_records.post();
    writeChanges();
}

void RecordEditing::cancel()
{
    m_records.cancel();
}

void RecordEditing::removeCurrent()
{
    m_records.removeCurrent();
    writeChanges();
}

void RecordEditing::writeChanges()
{
    if (!m_records.hasChanges())
        return;
    // Throws on refusal, so RequestRefresh is set only after a successful write.
    m_writeChanges(m_records);
    RequestRefresh = true;
}
