#pragma once

#include "stock/MixStockStore.h"

#include <QStyledItemDelegate>

// A movement's mix column: shown by name, chosen from a list of names, stored as the mix key.
class MixChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    MixChoiceDelegate(QVector<MixStockStore::Mix> mixes, QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QVector<MixStockStore::Mix> m_mixes; // ordered by name
};
