/*
 * Drives a MixStockStore against real files in the fixture's folder and checks what reaches the
 * disk: a stock level per mix, and the movements that explain how it changed. The seed is A 10, B
 * 5 and C 0 litres, with one movement of 2.5 for A under record 7. Changes go in through one store
 * and are mostly read back through DatasetFile or a store opened later, so a value held only in
 * memory does not pass. Several stores may work on the same two files at once, and refused changes
 * must leave both byte for byte as they were.
 */
#include "StockFixture.h"

#include "core/error/AppError.h"

#include <QMap>

#include <functional>

namespace {

using namespace StockSchema;

class StockStoreTest : public StockFixture
{
protected:
    // Stock on disk minus the movements on disk, per mix: what no movement explains.
    QMap<QString, double> unexplained() const
    {
        QMap<QString, double> result;
        const DatasetContent stock = DatasetFile::read(stockPath());
        for (int row = 0; row < stock.rowCount(); ++row)
            result[stock.value(row, sIme).toString()] = stock.value(row, sZaloga).toDouble();
        // Receipts count positive and reductions negative, so subtracting them takes the level
        // back to its start: A is 10 - 2.5 = 7.5. A mix that has movements but no stock row would
        // start from 0 here, as operator[] creates the entry.
        const DatasetContent movements = DatasetFile::read(movementPath());
        for (int row = 0; row < movements.rowCount(); ++row)
            result[movements.value(row, mIme).toString()] -= movements.value(row, mKolicina).toDouble();
        return result;
    }

    // An empty result means the change went through. Only AppError is caught, so another exception
    // still fails the test instead of passing for a refusal.
    static QString refusal(const std::function<void()> &change)
    {
        try {
            change();
        } catch (const AppError &error) {
            return error.message();
        }
        return {};
    }
};

TEST_F(StockStoreTest, FirstUseMakesBothFilesFromTheSourceInTheBinaryForm)
{
    const auto store = openStore();
    for (const QString &file : {stockPath(), movementPath()})
        EXPECT_TRUE(bytes(file).startsWith(QByteArray::fromHex("9619E0BD"))) << file.toStdString();
    EXPECT_EQ(store->stock().rowCount(), 3);
    EXPECT_DOUBLE_EQ(stockOnDisk(QStringLiteral("A")), 10);
    EXPECT_EQ(DatasetFile::read(movementPath()).rowCount(), 1);
    // One above the seeded record 7.
    EXPECT_EQ(store->nextRecordId(), 8);
    EXPECT_DOUBLE_EQ(store->minimumOf(QStringLiteral("B")), 2);
    EXPECT_DOUBLE_EQ(store->stockOf(QStringLiteral("nobody")), 0);
}

TEST_F(StockStoreTest, StockIsSeedPlusTheMovementsOverATableOfEdits)
{
    openStore();
    QMap<QString, double> expected = unexplained(); // A 7.5 (10 less the journal's 2.5), B 5, C 0
    int receipt = 0;
    int reduction = 0;
    struct Step
    {
        const char *what;
        std::function<void(MixStockStore &)> change;
        std::function<void()> typed; // what a typed stock makes of the unexplained part
    };
    // The order matters: the first two steps store the record ids that later steps correct, move
    // and delete. B goes 5, 8, 9.5 and back to 5 when the receipt moves to C, which then holds
    // 4.5.
    const Step steps[] = {
        {"receipt of 3 l of B", [&](MixStockStore &s) { receipt = s.addMovement({2, 3.0, {}}); }, {}},
        {"weighing takes 0.8 l of A", [&](MixStockStore &s) { s.reduce(QStringLiteral("A"), 0.8); reduction = s.nextRecordId() - 1; }, {}},
        {"receipt corrected to 4.5 l", [&](MixStockStore &s) { s.changeMovement(receipt, {2, 4.5, {}}); }, {}},
        {"receipt moved from B to C", [&](MixStockStore &s) { s.changeMovement(receipt, {3, 4.5, {}}); }, {}},
        {"reduction deleted", [&](MixStockStore &s) { s.deleteMovement(reduction); }, {}},
        {"weighing takes 0.25 l of C", [&](MixStockStore &s) { s.reduce(QStringLiteral("C"), 0.25); }, {}},
        {"typed stock of C", [&](MixStockStore &s) { s.setStock(3, 20); }, [&] { expected[QStringLiteral("C")] = 20; }},
        {"receipt of 1 l of C after the typed stock", [&](MixStockStore &s) { s.addMovement({3, 1.0, {}}); }, {}},
        {"minimum of B", [&](MixStockStore &s) { s.setMinimum(2, 4); }, {}},
    };
    for (const Step &step : steps) {
        step.change(*openStore()); // every step through a fresh copy, as the windows and the weighing do
        // Only the typed stock fills this in. It drops the mix's movements, so the typed 20
        // becomes the new unexplained part and the later receipt of 1 l leaves it at 20.
        if (step.typed)
            step.typed();
        const QMap<QString, double> now = unexplained();
        // A mix that vanished from the stock file reads as 0 from value(), which still fails for A
        // and B.
        for (auto mix = expected.cbegin(); mix != expected.cend(); ++mix)
            EXPECT_NEAR(now.value(mix.key()), mix.value(), 1e-9) << step.what << ": " << mix.key().toStdString();
    }
    // A lost 0.8 and got it back when the reduction was deleted. C is the typed 20 plus the
    // receipt of 1.
    EXPECT_NEAR(stockOnDisk(QStringLiteral("A")), 10, 1e-9);
    EXPECT_NEAR(stockOnDisk(QStringLiteral("B")), 5, 1e-9) << "the moved receipt left B as it was";
    EXPECT_NEAR(stockOnDisk(QStringLiteral("C")), 21, 1e-9);
    EXPECT_DOUBLE_EQ(openStore()->minimumOf(QStringLiteral("B")), 4);
}

TEST_F(StockStoreTest, TheWeighingsCopyAndTheStockWindowKeepEachOthersMovements)
{
    const auto weighing = openStore(); // made when the weighing window opened
    const auto window = openStore();
    const int received = window->addMovement({2, 2.0, {}});
    weighing->reduce(QStringLiteral("A"), 0.8); // its copy was read before the receipt
    const int second = window->addMovement({1, 1.0, {}});

    const DatasetContent movements = DatasetFile::read(movementPath());
    QList<int> ids;
    for (int row = 0; row < movements.rowCount(); ++row)
        ids << movements.value(row, mRecordId).toInt();
    // With the receipt as 8, the weighing must get 9 and the window's next one 10. Each store
    // therefore has to take in the other's rows before it writes; numbering from its own old copy
    // would give 8 twice or lose a row.
    EXPECT_EQ(ids, (QList<int>{7, received, received + 1, second}));
    EXPECT_EQ(second, received + 2);
    EXPECT_NEAR(stockOnDisk(QStringLiteral("B")), 7, 1e-9);
    // 10 - 0.8 + 1. The weighing's copy stays at 9.2, without the last litre, until it is
    // refreshed.
    EXPECT_NEAR(stockOnDisk(QStringLiteral("A")), 10.2, 1e-9);
    EXPECT_NEAR(weighing->stockOf(QStringLiteral("A")), 9.2, 1e-9) << "levels of the last change it made";
    weighing->refresh();
    EXPECT_NEAR(weighing->stockOf(QStringLiteral("A")), 10.2, 1e-9);
}

TEST_F(StockStoreTest, AnUnreadableFileIsNeitherSeededNorWrittenOver)
{
    for (const bool movementFile : {true, false}) {
        SCOPED_TRACE(movementFile ? "movement file" : "stock file");
        QDir(dir.path()).removeRecursively();
        openStore();
        const QString broken = movementFile ? movementPath() : stockPath();
        const QString other = movementFile ? stockPath() : movementPath();
        QByteArray damaged = bytes(broken);
        damaged.truncate(damaged.size() / 2);
        {
            // The block closes the file, so the damaged bytes are on disk before they are read
            // again.
            QFile file(broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        const QByteArray otherBefore = bytes(other);
        // Built directly, so that the first refresh happens inside refusal and its message can be
        // checked.
        MixStockStore store(OwnDataFolder(dir.path()), source());
        const QString message = refusal([&] { store.refresh(); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Zaloge ni mogoče prebrati"))) << message.toStdString();
        EXPECT_FALSE(refusal([&] { store.reduce(QStringLiteral("A"), 0.8); }).isEmpty());
        EXPECT_FALSE(refusal([&] { store.addMovement({1, 1.0, {}}); }).isEmpty());
        EXPECT_FALSE(refusal([&] { store.setMinimum(1, 3); }).isEmpty());
        // Asking for a level does not throw after a failed read; it gives 0, not the 10 that was
        // seeded.
        EXPECT_DOUBLE_EQ(store.stockOf(QStringLiteral("A")), 0);
        EXPECT_EQ(bytes(broken), damaged);
        EXPECT_EQ(bytes(other), otherBefore);

        // Beside an unreadable file a missing one is not made either.
        QFile::remove(other);
        EXPECT_FALSE(refusal([&] { store.refresh(); }).isEmpty());
        EXPECT_FALSE(QFile::exists(other));
    }
}

TEST_F(StockStoreTest, AMixTheStockLacksIsNamedWithItsOwnKeyAndNothingChanges)
{
    const auto store = openStore();
    const QByteArray stockBefore = bytes(stockPath());
    const QByteArray movementsBefore = bytes(movementPath());
    // D has a key of its own, 4, but no stock row. The third case is the delicate one: moving
    // record 7 from A to D must be refused before A gets its 2.5 back, or the files would differ
    // below.
    EXPECT_EQ(refusal([&] { store->reduce(QStringLiteral("D"), 0.5); }), QStringLiteral("Internal problem: Mix D(id=4) not updated"));
    EXPECT_EQ(refusal([&] { store->addMovement({4, 1.0, {}}); }), QStringLiteral("Internal problem: Mix D(id=4) not updated"));
    EXPECT_EQ(refusal([&] { store->changeMovement(7, {4, 1.0, {}}); }), QStringLiteral("Internal problem: Mix D(id=4) not updated"));
    EXPECT_EQ(bytes(stockPath()), stockBefore);
    EXPECT_EQ(bytes(movementPath()), movementsBefore);
    store->reduce(QStringLiteral("A"), 0); // nothing to take: no movement
    EXPECT_EQ(bytes(movementPath()), movementsBefore);
}

TEST_F(StockStoreTest, DateTimeFieldsRoundTripThroughTheBinaryFiles)
{
    const QDateTime datum(QDate(2026, 3, 1), QTime(13, 45, 12, 345));
    const QDateTime before = QDateTime::currentDateTime();
    const int id = openStore()->addMovement({2, 1.5, datum});
    const DatasetContent movements = DatasetFile::read(movementPath());
    ASSERT_EQ(movements.fields[mDatum].type, FieldType::SqlTimestamp);
    ASSERT_EQ(movements.fields[mDtstamp].type, FieldType::SqlTimestamp);
    const auto store = openStore();
    const int row = store->movementRowOf(id);
    ASSERT_GE(row, 0);
    EXPECT_EQ(store->movements().value(row, mDatum).toDateTime(), datum);
    const QDateTime stamp = store->movements().value(row, mDtstamp).toDateTime();
    // The store sets this stamp itself when the movement is added. A minute either way allows for
    // a slow run.
    EXPECT_GE(stamp.msecsTo(before), -60000);
    EXPECT_LE(qAbs(stamp.msecsTo(before)), 60000);
    const QDateTime seeded(QDate(2026, 1, 5), QTime(0, 0));
    EXPECT_EQ(store->movements().value(store->movementRowOf(7), mDatum).toDateTime(), seeded);

    // A stamp with milliseconds written and read back unchanged, whatever the day.
    for (const QDateTime &value : {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
                                   QDateTime(QDate(2030, 6, 15), QTime(0, 0, 0, 1))}) {
        // The two values sit at the edges of a day, where an error of one millisecond could change
        // the date as well as the time.
        const int next = store->addMovement({1, 0.1, value});
        EXPECT_EQ(openStore()->movements().value(openStore()->movementRowOf(next), mDatum).toDateTime(), value);
    }
}

TEST_F(StockStoreTest, DefaultMinimumChangesOnlyMixesStillAtTheOldDefault)
{
    const auto store = openStore();
    store->applyDefaultMinimum(2.5, 2, false); // B was at the old default 2
    const auto read = openStore();
    EXPECT_DOUBLE_EQ(read->minimumOf(QStringLiteral("A")), 1);
    EXPECT_DOUBLE_EQ(read->minimumOf(QStringLiteral("B")), 2.5);
    EXPECT_DOUBLE_EQ(read->minimumOf(QStringLiteral("C")), 0);
    // With true the old default no longer matters: A at 1 and C at 0 are set to 3 along with B.
    store->applyDefaultMinimum(3, 2.5, true);
    for (const char *mix : {"A", "B", "C"})
        EXPECT_DOUBLE_EQ(openStore()->minimumOf(QLatin1String(mix)), 3) << mix;
}

} // namespace
