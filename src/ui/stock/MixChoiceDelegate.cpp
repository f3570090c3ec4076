/*
 * Translates between the mix keys in a model and the names on screen. Painting uses displayText;
 * an edit passes through createEditor, setEditorData and setModelData, with the key carried as
 * item data. The list is fixed at construction.
 */
#include "ui/stock/MixChoiceDelegate.h"

#include <QComboBox>

#include <algorithm>

MixChoiceDelegate::MixChoiceDelegate(QVector<MixStockStore::Mix> mixes, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_mixes(std::move(mixes))
{
    std::sort(m_mixes.begin(), m_mixes.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
}

QString MixChoiceDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Text that isn't a number, or a key not in the list, falls through to the default display.
    bool isKey = false;
    const int key = value.toInt(&isKey);
    for (const MixStockStore::Mix &mix : m_mixes)
        if (isKey && mix.key == key)
            return mix.name;
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget *MixChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    for (const MixStockStore::Mix &mix : m_mixes)
        box->addItem(mix.name, mix.key);
    return box;
}

void MixChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // An unknown key gives index -1, so nothing is selected and setModelData leaves the cell's
    // value alone.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
}

void MixChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData());
}
