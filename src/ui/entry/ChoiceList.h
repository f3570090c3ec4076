#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class QComboBox;
class RecordSet;

// Drop-down lists of key and text pairs filled without their change signals, so that showing the state
// of a screen never runs the steps of a choice.
namespace ChoiceList {

using Entries = QVector<std::pair<QVariant, QString>>;

Entries fromRecords(const RecordSet &records, const QString &keyField, const QString &textField);
// Fills the list and shows the entry of `key` (none when it is missing).
void fill(QComboBox *list, const Entries &entries, const QVariant &key);
// Shows the entry of `key` without filling again.
void show(QComboBox *list, const QVariant &key);
// The key of the entry whose text is the list's text, without regard to case; invalid when none is.
QVariant keyOfText(const QComboBox *list);

} // namespace ChoiceList
