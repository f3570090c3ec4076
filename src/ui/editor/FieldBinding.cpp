/*
 * Keeps input controls and the fields of one record set in step, in both directions. Binding a
 * control stores a display function for show() and connects a signal that user input emits, which
 * leads to write(). The first change of a browsed record starts its edit; a refused change puts
 * the stored values back on screen.
 */
#include "ui/editor/FieldBinding.h"

#include "core/error/AppError.h"
#include "dataset/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

FieldBinding::FieldBinding(RecordSet &records)
    : m_records(records)
{
}

void FieldBinding::bind(QLineEdit *edit, const QString &field, bool upperCase)
{
    m_bound.append({edit, field, [edit](const QVariant &value) { edit->setText(value.toString()); }});
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this, edit, field, upperCase](const QString &text) {
        if (upperCase && text != text.toUpper()) {
            // setText() moves the cursor to the end, which would break typing in the middle of a
            // word.
            const int cursor = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(cursor);
        }
        // Cleared text is stored as null; otherwise the control is read again because its text may
        // just have been capitalised.
        write(field, text.isEmpty() ? QVariant() : QVariant(edit->text()));
    });
}

void FieldBinding::bind(QComboBox *choice, const QString &field, const QVector<std::pair<QString, QVariant>> &entries)
{
    for (const auto &[text, value] : entries)
        choice->addItem(text, value);
    m_bound.append({choice, field, [choice](const QVariant &value) {
                        // A value without an entry leaves the list unselected (-1). Values compare
                        // as text, so a stored number 1 finds an entry holding "1".
                        int found = -1;
                        for (int index = 0; index < choice->count() && found < 0; ++index)
                            if (choice->itemData(index).toString() == value.toString())
                                found = index;
                        choice->setCurrentIndex(found);
                    }});
    QObject::connect(choice, &QComboBox::activated, choice,
                     [this, choice, field](int index) { write(field, choice->itemData(index)); });
}

void FieldBinding::bind(QCheckBox *box, const QString &field)
{
    m_bound.append({box, field, [box](const QVariant &value) { box->setChecked(value.toInt() != 0); }});
    QObject::connect(box, &QCheckBox::clicked, box, [this, field](bool checked) { write(field, checked ? 1 : 0); });
}

void FieldBinding::write(const QString &field, const QVariant &value)
{
    if (m_showing)
        return;
    try {
        if (m_records.state() == RecordSet::State::Browse) {
            if (!m_mayEdit)
                m_records.edit();
            else if (!m_mayEdit()) {
                // The edit was not granted, so the control must drop what was typed.
                show();
                return;
            }
        }
        m_records.setValue(field, value);
    } catch (const AppError &error) {
        show();
        if (m_refused)
            m_refused(error.message());
    }
}

void FieldBinding::show()
{
    m_showing = true;
    // A new record has a buffer to show even while no row is current.
    const bool hasRecord = m_records.state() != RecordSet::State::Browse || m_records.currentRow() >= 0;
    for (const Bound &bound : std::as_const(m_bound))
        bound.display(hasRecord ? m_records.value(bound.field) : QVariant());
    m_showing = false;
}

QWidget *FieldBinding::control(const QString &field) const
{
    for (const Bound &bound : m_bound)
        if (bound.field.compare(field, Qt::CaseInsensitive) == 0)
            return bound.control;
    return nullptr;
}
