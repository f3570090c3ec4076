#pragma once

#include "dataset/DatasetContent.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>

class MixStockStore;

// What the stock window shows, built from the store's files: the stock (ordered by name, only
// ZALOGA and MINZALOGA editable), the receipts of one day (by RECORD_ID) and the whole journal (by
// DATUM, then IME, read only). Each is a fresh table without a change log.
namespace StockViews {

enum class Kind { Stock, Receipts, History };

// `only`: the names of the mixes of the chosen quality group; none: every mix.
DatasetContent stockView(const DatasetContent &stock, const std::optional<QSet<QString>> &only = std::nullopt);
DatasetContent receiptView(const DatasetContent &movements, const QDate &day);
DatasetContent historyView(const DatasetContent &movements);

// Hands the view's logged changes to the store, each as its own change: typed stocks and minimums;
// new, changed and deleted receipts.
void applyEdits(MixStockStore &store, Kind kind, const DatasetContent &view, const QDate &receiptDay);

} // namespace StockViews
