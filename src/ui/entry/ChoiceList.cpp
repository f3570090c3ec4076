/*
 * Carries key and text pairs from a record set into a combo box and finds the key again from the
 * text. Each key travels as its item's data, and fill() ends in show(), so both pick the entry the
 * same way.
 */
#include "ui/entry/ChoiceList.h"

#include "dataset/RecordSet.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ChoiceList {

Entries fromRecords(const RecordSet &records, const QString &keyField, const QString &textField)
{
    Entries entries;
    const int key = records.fieldIndex(keyField);
    const int text = records.fieldIndex(textField);
    // Without both fields there are no pairs to build, so the list stays empty.
    if (key < 0 || text < 0)
        return entries;
    for (int row = 0; row < records.recordCount(); ++row)
        entries.push_back({records.value(row, key), records.value(row, text).toString()});
    return entries;
}

void fill(QComboBox *list, const Entries &entries, const QVariant &key)
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto &[value, text] : entries)
        list->addItem(text, value);
    show(list, key);
}

void show(QComboBox *list, const QVariant &key)
{
    const QSignalBlocker blocker(list);
    // An invalid key skips the lookup; index -1 then leaves no entry selected.
    const int index = key.isValid() ? list->findData(key) : -1;
    list->setCurrentIndex(index);
    if (index < 0 && list->isEditable())
        list->setEditText(QString());
}

QVariant keyOfText(const QComboBox *list)
{
    const QString text = list->currentText().trimmed();
    // Typing " red " finds "Red"; of two equal texts the first one wins.
    for (int index = 0; index < list->count(); ++index)
        if (list->itemText(index).compare(text, Qt::CaseInsensitive) == 0)
            return list->itemData(index);
    return {};
}

} // namespace ChoiceList
