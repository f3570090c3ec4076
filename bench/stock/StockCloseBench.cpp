// Closing an 8-line weighing in automatic stock mode against a journal of 100 000 movements: eight
// reductions, each read again when another copy changed the files, applied and saved at once
// ("CloseWeighing"; "CloseWeighingAfterReceipt" when the stock window saved a receipt meanwhile).
// Beside them, the least any change must pay: both files read and written once ("LoadSaveOnce").
#include "core/context/AppContext.h"
#include "core/context/UserMessages.h"
#include "dataset/DatasetFile.h"
#include "local/FolderTransaction.h"
#include "local/OwnDataSchema.h"
#include "stock/MixStockStore.h"
#include "stock/StockSchema.h"
#include "ui/stock/WeighingStock.h"
#include "weighing/WeighingSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Mixes = 200;
constexpr int Movements = 100000;
constexpr int Lines = 8;

QString mixName(int mix)
{
    // Pads the number to three digits, so mix 8 becomes MX008 and the highest, 200, still fits as
    // MX200.
    return QStringLiteral("MX%1").arg(mix, 3, 10, QLatin1Char('0'));
}

// The files as years of receipts and weighings leave them, kept as bytes to start every run alike.
struct Journal
{
    Journal()
    {
        DatasetContent stock;
        stock.fields = StockSchema::stockFields();
        for (int mix = 1; mix <= Mixes; ++mix)
            stock.appendRow({mix, mixName(mix), 1.25, QVariant(), 0.0, QVariant(), 100.0, 5.0, QVariant(), 10.0, QVariant()});
        DatasetContent movements;
        movements.fields = StockSchema::movementFields();
        const QDateTime start(QDate(2018, 1, 1), QTime(0, 0));
        // Movements go round the mixes, 500 for each: id 199 belongs to MX200 and id 200 to MX001
        // again. An id divisible by ten adds 5.0, the others take 0.125 off. The first date moves
        // on one day per 50 movements, the second by ten minutes per movement.
        for (int id = 1; id <= Movements; ++id)
            movements.appendRow({id, 1 + id % Mixes, mixName(1 + id % Mixes), 1, 0, id % 10 ? -0.125 : 5.0,
                                 start.addDays(id / 50), QStringLiteral("OPERATER"), start.addSecs(id * 600), QVariant()});
        const QByteArray codePage = DatasetFile::defaultCodePage();
        stockBytes = DatasetFile::encode(stock, DatasetFile::Form::Binary, codePage);
        movementBytes = DatasetFile::encode(movements, DatasetFile::Form::Binary, codePage);
    }

    // Both files go into one transaction, so a run starts from a stock file and a journal that
    // belong together, whatever the run before left in the folder.
    void restore(const QString &folder) const
    {
        FolderTransaction transaction(folder);
        transaction.put(OwnDataSchema::StockFile, stockBytes);
        transaction.put(OwnDataSchema::StockMovementFile, movementBytes);
        transaction.commit();
    }

    QByteArray stockBytes;
    QByteArray movementBytes;
};

// The journal is built on the first call and kept for the whole process. Both callers make that
// call while timing is paused, so encoding the 100 000 rows is in no figure.
const Journal &journal()
{
    static const Journal made;
    return made;
}

// The weighing as it stands before closing: eight lines shown with their stock, nothing weighed.
struct Weighing
{
    // Member order matters here: the stock is made from the store, so the store is declared first.
    // The session is declared last, so it is destroyed before the stock and settings it was given.
    explicit Weighing(const QString &folder)
        : store(std::make_shared<MixStockStore>(OwnDataFolder(folder), MixStockStore::Source()))
        , stock(store, {})
    {
        // The session receives the settings in its constructor, so the stock mode has to be set
        // before that.
        settings.stockMode = 2;
        session = std::make_unique<WeighingSession>(settings, MixCatalog(), stock);
        // The lines take every seventh mix: MX001, MX008 and so on up to MX050, with amounts 100
        // to 107. All eight are different and lie within the 200 mixes, so each line meets a stock
        // row of its own.
        for (int line = 0; line < Lines; ++line) {
            TMixLine mix;
            mix.Ime = mixName(1 + line * 7);
            mix.Kolicina = 100 + line;
            mix.Gostota = 1.25;
            mix.Zaloga = stock.GetZalogaMixa(mix.Ime);
            session->MixWrite(mix);
        }
        session->setUnit(AmountUnit::Litres);
        session->setKolicina(1);
    }

    std::shared_ptr<MixStockStore> store;
    WeighingStock stock;
    WeighingSettings settings;
    std::unique_ptr<WeighingSession> session;
};

// Shared body of both closing benchmarks. Restoring the files and setting up the weighing happen
// with the clock paused, and the restore comes first because the lines take their stock from that
// folder.
void closeWeighing(benchmark::State &state, bool receiptMeanwhile)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        journal().restore(dir.path());
        Weighing weighing(dir.path());
        // A second store on the same folder writes this movement after the weighing has read its
        // stock, so the close starts with files newer than the ones its own store knows.
        if (receiptMeanwhile)
            MixStockStore(OwnDataFolder(dir.path()), {}).addMovement({1, 2.0, {}});
        state.ResumeTiming();
        if (!weighing.session->closeQuery())
            state.SkipWithError("the weighing did not close");
    }
    // Each run restores the files, so what is left here comes from the last run alone. A fresh
    // store reads it back from disk and must find 100 008 movements, or 100 009 with the receipt.
    MixStockStore check(OwnDataFolder(dir.path()), {});
    check.refresh();
    if (check.movements().rowCount() != Movements + Lines + (receiptMeanwhile ? 1 : 0))
        state.SkipWithError("the reductions are not all in the journal");
}

void CloseWeighing(benchmark::State &state)
{
    closeWeighing(state, false);
}

void CloseWeighingAfterReceipt(benchmark::State &state)
{
    closeWeighing(state, true);
}

void LoadSaveOnce(benchmark::State &state)
{
    QTemporaryDir dir;
    const OwnDataFolder folder(dir.path());
    for (auto _ : state) {
        state.PauseTiming();
        journal().restore(dir.path());
        state.ResumeTiming();
        // Both files are read before either is written, and nothing is changed between, so the
        // time is that of decoding and encoding the full contents.
        const DatasetContent stock = folder.read(OwnDataSchema::StockFile);
        const DatasetContent movements = folder.read(OwnDataSchema::StockMovementFile);
        folder.write(OwnDataSchema::StockFile, stock);
        folder.write(OwnDataSchema::StockMovementFile, movements);
    }
}

// Real time is used because waiting for the disk does not count as processor time.
BENCHMARK(LoadSaveOnce)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CloseWeighing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CloseWeighingAfterReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The context keeps only a pointer, so this object has to live until the last benchmark has
    // run. It is put in place before them so that messages raised during a close go to it.
    UnattendedMessages quiet;
    AppContext::instance().messages = &quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
