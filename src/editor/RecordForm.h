#pragma once

#include "editor/EditorRights.h"
#include "editor/RecordEditing.h"

#include <QObject>

// The rules of the record form, without a window: one record of a record set shown at a time, with
// insert, delete, save and cancel by rights and lock, the required checks before a save, and the
// question on closing.
class RecordForm : public QObject
{
    Q_OBJECT

public:
    struct Commands
    {
        bool next = false;
        bool previous = false;
        bool insert = false;
        bool remove = false;
        bool save = false;
        bool cancel = false;
        bool print = false;
    };
    using CloseAnswer = RecordEditing::CloseAnswer;

    RecordForm(RecordSet &records, RecordEditing::ChangeWriter writeChanges, QObject *parent = nullptr);

    RecordSet &records() const { return m_editing.records(); }
    RecordEditing &editing() { return m_editing; }
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The screen's own rights; `setLoginRights` bounds them by what the login may do with the table.
    void setRights(const EditorRights &rights);
    void setLoginRights(const EditorRights &rights);
    // `Zaklenjen`: the record is shown but may not change, nor may another be added.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // Records of the form's record set, 0 while closed.
    int Count() const;
    Commands commands() const;

    // Throw AppError with the refusal ("Dodajanje ni dovoljeno", "Spreminjanje ni dovoljeno").
    void insert();
    void edit();
    // The record set's own required fields, then the form's required inputs, then the post.
    void save();
    void cancel();
    void removeCurrent();
    void next();
    void previous();

    bool closeNeedsAnswer() const { return m_editing.isEditing(); }
    // False keeps the window; a refused save throws and keeps it too.
    bool close(CloseAnswer answer);
    static QString closeQuestion(const QString &description);
    static QString deleteQuestion();
    // The error a declined deletion ends with.
    static QString deleteDeclined();

signals:
    void commandsChanged();
    void recordChanged();

private:
    RecordEditing m_editing;
    bool m_open = false;
    bool m_locked = false;
    BoundedRights m_rights;
};
