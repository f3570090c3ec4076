#pragma once

#include "ui/local/PickListDelegate.h"

#include <functional>
#include <optional>

// The group column of the price list: a group chosen for a mix brings the group's price into the
// mix's price column; an emptied group leaves the price as it was.
class MixGroupDelegate : public PickListDelegate
{
    Q_OBJECT

public:
    using GroupPrice = std::function<std::optional<double>(const QString &group)>;
    MixGroupDelegate(const QStringList &groups, int priceColumn, GroupPrice price, QObject *parent = nullptr);

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int m_priceColumn;
    GroupPrice m_price;
};
