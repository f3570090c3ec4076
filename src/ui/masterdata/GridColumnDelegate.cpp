/*
 * Edits and shows grid cells either as text, optionally in capitals, or as a choice from entries.
 * The factory functions fix the mode: a non-empty m_entries means a combo box, an empty one the
 * standard editor. The view calls createEditor(), then setEditorData(), and setModelData() on
 * commit, while displayText() turns stored values into entry texts for painting.
 */
#include "ui/masterdata/GridColumnDelegate.h"

#include "core/context/AppContext.h"

#include <QComboBox>
#include <QLineEdit>

GridColumnDelegate::GridColumnDelegate(bool upperCase, Entries entries, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_upperCase(upperCase)
    , m_entries(std::move(entries))
{
}

GridColumnDelegate *GridColumnDelegate::upperCase(QObject *parent)
{
    return new GridColumnDelegate(true, {}, parent);
}

GridColumnDelegate *GridColumnDelegate::choice(const Entries &entries, QObject *parent)
{
    return new GridColumnDelegate(false, entries, parent);
}

GridColumnDelegate *GridColumnDelegate::checkBox(QObject *parent)
{
    return choice({{GetTextDef(QStringLiteral("txtDa"), QStringLiteral("Da")), 1},
                   {GetTextDef(QStringLiteral("txtNe"), QStringLiteral("Ne")), 0}},
                  parent);
}

QWidget *GridColumnDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (m_entries.isEmpty()) {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // setText() does not emit textEdited, so the handler does not call itself; it moves the
        // cursor to the end, though, so the position is put back for typing in the middle of a
        // word.
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && m_upperCase)
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
                const int cursor = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(cursor);
            });
        return editor;
    }
    auto *box = new QComboBox(parent);
    for (const auto &[text, value] : m_entries)
        box->addItem(text, value);
    return box;
}

void GridColumnDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // Values are compared as text, so a number 1 in the entries matches a stored "1". Without a
    // match the box stays on its first entry.
    const QString stored = index.data(Qt::EditRole).toString();
    for (int entry = 0; entry < box->count(); ++entry)
        if (box->itemData(entry).toString() == stored)
            box->setCurrentIndex(entry);
}

void GridColumnDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The value goes to the model, not the visible text: choosing "Da" in a check box column
    // stores 1. Capitals are applied once more for text that did not come through typing.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        model->setData(index, box->currentData());
    else if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && m_upperCase)
        model->setData(index, edit->text().toUpper());
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

QString GridColumnDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // A value without an entry falls through to the standard display and shows as it is stored.
    for (const auto &[text, stored] : m_entries)
        if (stored.toString() == value.toString())
            return text;
    return QStyledItemDelegate::displayText(value, locale);
}
