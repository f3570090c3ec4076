#pragma once

#include <QStyledItemDelegate>

// A grid column shown but not edited (a mix name for a user who may not rename it).
class ReadOnlyColumnDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
};
