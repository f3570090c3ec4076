/*
 * Writes the picked group into its cell, then asks the m_price callback for that group's price and
 * puts it in the same row's price column. The pick list starts with an empty entry, so a group can
 * be taken off.
 */
#include "ui/mix/MixGroupDelegate.h"

#include <QComboBox>

MixGroupDelegate::MixGroupDelegate(const QStringList &groups, int priceColumn, GroupPrice price, QObject *parent)
    : PickListDelegate(QStringList{QString()} + groups, parent)
    , m_priceColumn(priceColumn)
    , m_price(std::move(price))
{
}

void MixGroupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    PickListDelegate::setModelData(editor, model, index);
    const QString group = static_cast<QComboBox *>(editor)->currentText().trimmed();
    if (group.isEmpty())
        return;
    // A group without a price leaves the cell as it was.
    if (const std::optional<double> price = m_price(group))
        model->setData(index.siblingAtColumn(m_priceColumn), *price, Qt::EditRole);
}
