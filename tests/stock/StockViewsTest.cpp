/*
 * Checks the path an edit takes from the stock window's grid to the files: StockViews makes a view
 * of the store's data, a RecordSet holds it while rows are changed, and applyEdits carries the
 * posted rows back into the store. The view has to be made again after applyEdits before the next
 * edit, so that it shows the keys and fields the store has given. The last test covers how a
 * default minimum is typed and shown.
 */
#include "StockFixture.h"

#include "dataset/RecordSet.h"
#include "stock/DefaultMinimum.h"
#include "stock/StockViews.h"

namespace {

using namespace StockSchema;
using StockViews::Kind;

class StockViewsTest : public StockFixture
{
protected:
    // The view as the window's record set holds it, for editing as the grid does.
    static void load(RecordSet &records, DatasetContent view) { records.assign(std::move(view)); }
};

TEST_F(StockViewsTest, ReceiptsOfTheChosenDayAreEnteredCorrectedAndDeletedThroughTheView)
{
    const auto store = openStore();
    const QDate day(2026, 2, 10);
    RecordSet records;
    load(records, StockViews::receiptView(store->movements(), day));
    EXPECT_EQ(records.recordCount(), 0) << "the journal's movement is of another day";

    // Only the mix and the amount are entered. The name, the date and the two link fields checked
    // below are filled in on the way through the store, the date from the chosen day at midnight.
    records.append();
    records.setValue(QStringLiteral("MIX"), 2);
    records.setValue(QStringLiteral("KOLICINA"), 3.0);
    records.post();
    StockViews::applyEdits(*store, Kind::Receipts, records.content(), day);
    load(records, StockViews::receiptView(store->movements(), day));
    ASSERT_EQ(records.recordCount(), 1);
    EXPECT_EQ(records.value(0, mIme).toString(), QStringLiteral("B"));
    EXPECT_EQ(records.value(0, mDatum).toDateTime(), QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(records.value(0, mVezaTip).toInt(), 1);
    EXPECT_EQ(records.value(0, mVeza).toInt(), 0);
    EXPECT_NEAR(stockOnDisk(QStringLiteral("B")), 8, 1e-9);

    records.setCurrentRow(0);
    records.edit();
    records.setValue(QStringLiteral("MIX"), 1);
    records.setValue(QStringLiteral("KOLICINA"), 2.0);
    records.post();
    StockViews::applyEdits(*store, Kind::Receipts, records.content(), day);
    // The receipt of 3 had raised B to 8. Moving it to A with an amount of 2 must undo the old
    // amount on the old mix and add the new amount to the new one: B 8 - 3 = 5, A 10 + 2 = 12.
    EXPECT_NEAR(stockOnDisk(QStringLiteral("B")), 5, 1e-9) << "the old mix gives its receipt back";
    EXPECT_NEAR(stockOnDisk(QStringLiteral("A")), 12, 1e-9);

    load(records, StockViews::receiptView(store->movements(), day));
    records.setCurrentRow(0);
    // Removing the row from the record set changes no file yet; applyEdits has to notice that it
    // is gone and take the 2 litres back from A.
    records.removeCurrent();
    StockViews::applyEdits(*store, Kind::Receipts, records.content(), day);
    EXPECT_NEAR(stockOnDisk(QStringLiteral("A")), 10, 1e-9);
    EXPECT_EQ(StockViews::receiptView(openStore()->movements(), day).rowCount(), 0);
}

TEST_F(StockViewsTest, AReceiptWithoutMixOrAmountIsRefusedByName)
{
    const auto store = openStore();
    RecordSet records;
    load(records, StockViews::receiptView(store->movements(), QDate::currentDate()));
    records.append();
    try {
        records.post();
        // FAIL returns from the test and throws nothing, so the handler below sees only the
        // refusal from post.
        FAIL() << "posted without mix and amount";
    } catch (const std::exception &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("mandatory fields are null:  MIX KOLICINA"));
    }
}

TEST_F(StockViewsTest, ATypedStockIsTheNewStartAndOnlyStockAndMinimumAreEditable)
{
    const auto store = openStore();
    // A now has two movements, the seeded one and this one, and stands at 11. Typing 4.25 must set
    // the level itself, not add to it, and drop both movements.
    store->addMovement({1, 1.0, {}});
    store->addMovement({2, 1.0, {}});
    RecordSet records;
    load(records, StockViews::stockView(store->stock()));
    QStringList editable;
    for (const DatasetField &field : records.fields())
        if (!field.readOnly)
            editable << field.name;
    EXPECT_EQ(editable, (QStringList{QStringLiteral("ZALOGA"), QStringLiteral("MINZALOGA")}));
    ASSERT_TRUE(records.locate({QStringLiteral("IME")}, {QStringLiteral("A")}));
    records.edit();
    records.setValue(QStringLiteral("ZALOGA"), 4.25);
    records.post();
    StockViews::applyEdits(*store, Kind::Stock, records.content(), {});

    const auto read = openStore();
    EXPECT_DOUBLE_EQ(read->stockOf(QStringLiteral("A")), 4.25);
    QStringList left;
    for (int row = 0; row < read->movements().rowCount(); ++row)
        left << read->movements().value(row, mIme).toString();
    EXPECT_EQ(left, QStringList{QStringLiteral("B")}) << "A's movements went with the typed stock";
}

TEST_F(StockViewsTest, ViewsAreOrderedAndTheQualityFilterNarrowsTheStock)
{
    const auto store = openStore();
    // Entered out of order on purpose: C shares the date of the seeded movement of A, and B,
    // entered last, is a day earlier. The history must put B first and C after A.
    store->addMovement({3, 1.0, QDateTime(QDate(2026, 1, 5), QTime(0, 0))});
    store->addMovement({2, 1.0, QDateTime(QDate(2026, 1, 4), QTime(0, 0))});
    const DatasetContent history = StockViews::historyView(store->movements());
    QStringList order;
    for (int row = 0; row < history.rowCount(); ++row)
        order << history.value(row, mIme).toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    for (const DatasetField &field : history.fields)
        EXPECT_TRUE(field.readOnly) << field.name.toStdString();

    // A QSet has no order of its own, so A before C has to come from the view.
    const DatasetContent filtered = StockViews::stockView(store->stock(), QSet<QString>{QStringLiteral("C"), QStringLiteral("A")});
    ASSERT_EQ(filtered.rowCount(), 2);
    EXPECT_EQ(filtered.value(0, sIme).toString(), QStringLiteral("A"));
    EXPECT_EQ(filtered.value(1, sIme).toString(), QStringLiteral("C"));
}

TEST(DefaultMinimumTest, TypedValuesAreRoundedAndNonNumbersRefused)
{
    // A comma or a point is accepted when the separator is a comma. Values are rounded to two
    // places, and the exact halves 0.375 and 1.125 go to the even digit, 0.38 and 1.12. Text that
    // is no number, or is empty, gives -1, the same as a typed -1.
    const struct
    {
        const char *typed;
        QChar separator;
        double value;
    } cases[] = {{"2", ',', 2}, {"2,345", ',', 2.35}, {"0.375", ',', 0.38}, {"1.125", '.', 1.12},
                 {"-1", ',', -1}, {"abc", ',', -1}, {"", ',', -1}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(DefaultMinimum::parse(QLatin1String(c.typed), c.separator), c.value) << c.typed;
    EXPECT_EQ(DefaultMinimum::format(2.5, QLatin1Char(',')), QStringLiteral("2,5"));
}

} // namespace
