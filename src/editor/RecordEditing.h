#pragma once

#include "editor/RequiredInput.h"

#include <QVector>

#include <functional>

class RecordSet;

// What the table editor and the record form share: a record set edited one record at a time, the
// required inputs checked before every post, and each posted or deleted change written at once.
class RecordEditing
{
public:
    // Writes the record set's change log where the records come from (the database or a local file).
    // Throws when the change is refused; the log then stays as it was.
    using ChangeWriter = std::function<void(RecordSet &records)>;

    RecordEditing(RecordSet &records, ChangeWriter writeChanges);

    enum class CloseAnswer { Yes, No, Cancel };
    // What closing a window does with a pending edit: Yes saves it, No drops it, Cancel keeps the
    // window (false). Nothing pending: the window closes.
    bool close(CloseAnswer answer, const std::function<void()> &save, const std::function<void()> &drop) const;

    RecordSet &records() const { return m_records; }
    bool isEditing() const;

    void setRequiredInputs(const QVector<RequiredInput> &inputs) { m_required = inputs; }
    // Throws MissingInput at the first empty required input (blanks count as empty).
    void checkRequiredInputs() const;

    void insert();
    void edit();
    // Checks the required inputs, posts and writes the change.
    void post();
    void cancel();
    void removeCurrent();

    // Set after every written insert, change or deletion; the opener refreshes its own view.
    bool RequestRefresh = false;

private:
    void writeChanges();

    RecordSet &m_records;
    ChangeWriter m_writeChanges;
    QVector<RequiredInput> m_required;
};
