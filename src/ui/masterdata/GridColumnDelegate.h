#pragma once

#include <QStyledItemDelegate>
#include <QVariant>
#include <QVector>

#include <utility>

// How a grid column is typed: in capitals, or chosen from entries that each store a value (languages
// by their code, vehicle types by their key, check boxes as 1 and 0). A chosen column shows the
// entry's text, never the stored code.
class GridColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Entries = QVector<std::pair<QString, QVariant>>;

    static GridColumnDelegate *upperCase(QObject *parent);
    static GridColumnDelegate *choice(const Entries &entries, QObject *parent);
    // 1 for yes, 0 for no.
    static GridColumnDelegate *checkBox(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    GridColumnDelegate(bool upperCase, Entries entries, QObject *parent);

    bool m_upperCase;
    Entries m_entries;
};
