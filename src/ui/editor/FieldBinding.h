#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class RecordSet;

// Ties the input controls of a record form to fields of its record set: each control shows the
// current record's value, and a change typed into it goes into the record set's edit buffer (starting
// the edit the first time). Choice lists store the code of the chosen entry, not its text.
class FieldBinding
{
public:
    explicit FieldBinding(RecordSet &records);

    // `upperCase`: the text is kept in capitals as it is typed.
    void bind(QLineEdit *edit, const QString &field, bool upperCase = false);
    // Entries shown with the value each stores.
    void bind(QComboBox *choice, const QString &field, const QVector<std::pair<QString, QVariant>> &entries);
    // A 0/1 field.
    void bind(QCheckBox *box, const QString &field);

    // `mayEdit` starts the edit of a record at its first change (false: refused, the control shows the
    // record again); `refused` hears why a value could not be taken (too long, wrong type).
    void setGuard(std::function<bool()> mayEdit, std::function<void(const QString &message)> refused)
    {
        m_mayEdit = std::move(mayEdit);
        m_refused = std::move(refused);
    }

    // Shows the current record (or the buffer while editing) in every bound control.
    void show();
    // The control bound to a field, for focusing an input the user must fill.
    QWidget *control(const QString &field) const;

private:
    struct Bound
    {
        QWidget *control;
        QString field;
        std::function<void(const QVariant &value)> display;
    };
    void write(const QString &field, const QVariant &value);

    RecordSet &m_records;
    QVector<Bound> m_bound;
    std::function<bool()> m_mayEdit;
    std::function<void(const QString &message)> m_refused;
    bool m_showing = false;
};
