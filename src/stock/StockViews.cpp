/*
 * Turns the store's tables into the tables a grid shows, and the edits made there back into store
 * changes. Each view collects row numbers, sorts them and copies those rows, so the store's own
 * tables stay untouched. The user's edits come back through applyEdits, which reads the row status
 * and original values logged in the view and calls the store once for each change.
 */
#include "stock/StockViews.h"

#include "stock/MixStockStore.h"
#include "stock/StockSchema.h"

#include <algorithm>
#include <numeric>

using namespace StockSchema;

namespace {

const QString QuantityFormat = QStringLiteral("#,##0.00");
const QString QuantityEditFormat = QStringLiteral("#0.00");

// Copies the rows in the order of the list, so the caller's filter and sort both take effect here;
// a row number must be valid in `source`. The field descriptions are copied too, which lets a view
// change formats and flags for itself.
DatasetContent select(const DatasetContent &source, const std::vector<int> &rows)
{
    DatasetContent view;
    view.fields = source.fields;
    view.prepareColumns(int(rows.size()));
    for (int row : rows)
        view.appendRow(source.rowValues(row));
    return view;
}

void readOnlyExcept(DatasetContent &view, const QStringList &editable)
{
    for (DatasetField &field : view.fields)
        field.readOnly = !editable.contains(field.name);
}

// The amount keeps no edit format: the grid's footer sums the values as they are edited.
void movementFormats(DatasetContent &view)
{
    view.fields[mKolicina].displayFormat = QuantityFormat;
    view.fields[mDatum].displayFormat = QStringLiteral("dd/mm/yy");
}

// Compares whole days, whatever the time of day. A row without a stamp gives -1, a day far before
// any receipt, so it drops out of receiptView.
qint64 dayOf(const ValueColumn &stamps, int row)
{
    return stamps.isNull(row) ? -1 : ValueColumn::split(stamps.integer(row)).julianDay;
}

} // namespace

namespace StockViews {

DatasetContent stockView(const DatasetContent &stock, const std::optional<QSet<QString>> &only)
{
    // An absent `only` keeps every row, but an empty set keeps none. Names are trimmed before the
    // lookup, so the set must hold them without outer spaces.
    std::vector<int> rows;
    const ValueColumn &names = stock.columns[sIme];
    for (int row = 0; row < stock.rowCount(); ++row)
        if (!only || only->contains(names.text(row).trimmed()))
            rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return names.compare(a, b, true) < 0; });
    DatasetContent view = select(stock, rows);
    readOnlyExcept(view, {QStringLiteral("ZALOGA"), QStringLiteral("MINZALOGA")});
    for (int column : {int(sZaloga), int(sMinZaloga)}) {
        view.fields[column].displayFormat = QuantityFormat;
        view.fields[column].editFormat = QuantityEditFormat;
    }
    return view;
}

DatasetContent receiptView(const DatasetContent &movements, const QDate &day)
{
    std::vector<int> rows;
    const ValueColumn &dates = movements.columns[mDatum];
    for (int row = 0; row < movements.rowCount(); ++row)
        if (dayOf(dates, row) == day.toJulianDay())
            rows.push_back(row);
    const ValueColumn &ids = movements.columns[mRecordId];
    // Stable sorting keeps rows with the same key in the order of the file.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return ids.integer(a) < ids.integer(b); });
    DatasetContent view = select(movements, rows);
    readOnlyExcept(view, {QStringLiteral("MIX"), QStringLiteral("KOLICINA")});
    // The store gives key, name, day and kind when it saves: the operator enters mix and amount.
    for (int column : {int(mRecordId), int(mVeza), int(mDatum)})
        view.fields[column].required = false;
    movementFormats(view);
    return view;
}

DatasetContent historyView(const DatasetContent &movements)
{
    // Starts from every row number, 0, 1, 2 for three rows; the history only reorders and leaves
    // nothing out.
    std::vector<int> rows(size_t(movements.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    const ValueColumn &dates = movements.columns[mDatum];
    const ValueColumn &names = movements.columns[mIme];
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int byDate = dates.compare(a, b);
        return byDate != 0 ? byDate < 0 : names.compare(a, b, true) < 0;
    });
    DatasetContent view = select(movements, rows);
    readOnlyExcept(view, {});
    movementFormats(view);
    return view;
}

// Each call on the store saves at once. When the store throws on a refused edit, the loop ends
// there and the edits before it stay saved.
void applyEdits(MixStockStore &store, Kind kind, const DatasetContent &view, const QDate &receiptDay)
{
    if (kind == Kind::History)
        return;
    if (kind == Kind::Stock) {
        for (int row = 0; row < view.rowCount(); ++row) {
            if (view.status(row) != RowStatus::Modified)
                continue;
            // Each column is compared with its original because setStock also drops the mix's
            // movements. With ZALOGA left at 120 and MINZALOGA changed from 20 to 30, only
            // setMinimum runs and the movements stay.
            const QVector<QVariant> &before = view.original(row);
            const int mix = view.value(row, sMix).toInt();
            if (view.value(row, sZaloga) != before.value(sZaloga))
                store.setStock(mix, view.value(row, sZaloga).toDouble());
            if (view.value(row, sMinZaloga) != before.value(sMinZaloga))
                store.setMinimum(mix, view.value(row, sMinZaloga).toDouble());
        }
        return;
    }
    // Deleted receipts are listed apart from the view's rows, so the loop below does not meet
    // them.
    for (const QVector<QVariant> &deleted : view.deletedRows)
        store.deleteMovement(deleted.value(mRecordId).toInt());
    for (int row = 0; row < view.rowCount(); ++row) {
        // New and changed receipts alike are dated midnight of `receiptDay`; the DATUM in the view
        // is not read.
        const StockMovement movement{view.value(row, mMix).toInt(), view.value(row, mKolicina).toDouble(),
                                     QDateTime(receiptDay, QTime(0, 0))};
        // A changed receipt is found by the RECORD_ID it had when the view was built, while a new
        // one gets its key from the store. Rows with another status are skipped.
        if (view.status(row) == RowStatus::Inserted)
            store.addMovement(movement);
        else if (view.status(row) == RowStatus::Modified)
            store.changeMovement(view.original(row).value(mRecordId).toInt(), movement);
    }
}

} // namespace StockViews
