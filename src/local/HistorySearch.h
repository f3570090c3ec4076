#pragma once

#include "dataset/DatasetContent.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class FormatSettings;

// The criteria of the main window's history tab.
struct HistorySelection
{
    QString naziv1;
    QString vozilo;
    QDate datumOd; // invalid: no lower bound
    QDate datumDo; // invalid: no upper bound

    bool isEmpty() const { return naziv1.isEmpty() && vozilo.isEmpty() && !datumOd.isValid() && !datumDo.isValid(); }
};

// The history search, its pick-lists and the result rows it gives the main window.
namespace HistorySearch {

// Without regard to case: "*X" contains X, "X*" begins with X, anything else equals it; every "*"
// of the criterion is removed before comparing. An empty criterion matches everything.
bool criterionMatches(const QString &criterion, const QString &value);
bool matches(const HistorySelection &selection, const DatasetContent &records, int row);
// Rows of the records that match, in file order; none when the selection is empty.
std::vector<int> search(const DatasetContent &records, const HistorySelection &selection);
// The distinct texts of a column (NAZIV1, VOZILO), sorted for display.
QStringList pickList(const DatasetContent &records, int column);

// A record as a row of the result list.
struct ResultRow
{
    int recept = 0;
    QString datum;    // the date as the locale writes it (colour code and currency columns)
    QString naziv;    // NAZIV1 NAZIV2 (colour name column)
    QString vozilo;   // basic-colour column
    QString naslov;   // ULICA POSTA POSTA_IME (brand column)
    QString kolicina; // "####0.000" and " lit" or " kg" (vehicle-type column, read back by the weighing)
};
ResultRow resultRow(const DatasetContent &records, int row, const FormatSettings &formats);

} // namespace HistorySearch
