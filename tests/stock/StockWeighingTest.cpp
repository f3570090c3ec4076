/*
 * Weighs a two-part recipe from start to close with a simulated scale and checks which litres are
 * then taken from the stock files. weighIn builds the stock for a mode and a session on top of it,
 * tares and pours both parts; close answers the questions and lets the session finish, after which
 * the files are read directly. The steps wait on the scale link, so they must run in that order
 * with the event loop turning. The last test leaves the scale out and calls WeighingStock itself.
 */
#include "StockFixture.h"
#include "ScaleSimulatorProcess.h"

#include "core/context/AppContext.h"
#include "scale/ScaleLink.h"
#include "scale/ScaleTypeRow.h"
#include "support/RecordingMessages.h"
#include "ui/stock/WeighingStock.h"
#include "weighing/WeighingSession.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using namespace StockSchema;

// A whole weighing read from pigmora-scale-sim on a real pseudo-terminal, closed in each stock mode,
// against the stock files: 1000 g of A (density 1.25) and 500 g of B (density 1).
class StockWeighingTest : public StockFixture
{
protected:
    void SetUp() override
    {
        // The formats live in the one shared AppContext, so they are set before a session is
        // built.
        AppContext::instance().formats = FormatSettings(QLatin1Char('.'), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm:ss"));
        ASSERT_TRUE(simulator.start({QStringLiteral("--format"), QStringLiteral("5"), QStringLiteral("--decimals"),
                                     QStringLiteral("2"), QStringLiteral("--interval"), QStringLiteral("50")}));
        settings.port = simulator.path();
    }

    // The weighing's stock as the program installs it for `mode`.
    void weighIn(int mode)
    {
        settings.stockMode = mode;
        stock = WeighingStock::forMode(mode, [this] {
            return std::make_shared<MixStockStore>(OwnDataFolder(dir.path()), source());
        }, {});
        session = std::make_unique<WeighingSession>(settings, MixCatalog(), *stock);
        session->setScale([] { return std::make_unique<ScaleLink>(); }, [](ScaleLink &link) {
            ScaleTypeRow row;
            row.filterType = 5;
            row.baudRate = 6;
            row.dataBits = 3;
            row.tariranje = QStringLiteral("TCL");
            return link.Init(row);
        });
        TReceptura receptura;
        receptura.Recept = 1;
        session->setReceptura(receptura);
        // Quantities of 2 and 1 split the 1.5 kg into 1000 g and 500 g. Divided by the densities,
        // that is 0.8 l of A and 0.5 l of B, the amounts the tests expect in the movements.
        for (const auto &[name, quantity, density] : {std::tuple{"A", 2.0, 1.25}, std::tuple{"B", 1.0, 1.0}}) {
            TMixLine line;
            line.Ime = QLatin1String(name);
            line.Kolicina = quantity;
            line.Gostota = density;
            session->MixWrite(line);
        }
        session->setUnit(AmountUnit::Kilograms);
        session->setKolicina(1.5);
        session->GotoFirstMix();
        ASSERT_NEAR(session->lines().at(0).KOLICINA, 1000, 1e-9);
        // The simulator lives through all weighings of a test: this tare is the one counted after the last.
        const qsizetype tares = simulator.reports().count(QStringLiteral("tare"));
        session->bitTarirajClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return simulator.reports().count(QStringLiteral("tare")) > tares; }, 5000));
        // The simulator's report shows only that the command arrived. Pouring has to wait until
        // the link has a valid reading again and no tare pending, or the weight could be counted
        // against the old zero.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->link()->MeritevVeljavna() && !session->link()->tarePending(); }, 5000));
        pour(1000);
        session->bitNaslednjiMixClick();
        // The second pour is measured against the current line, so the session must have moved on
        // to B first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->currentLine() == 1; }, 5000));
        pour(500);
    }

    void pour(double grams)
    {
        simulator.command(QStringLiteral("pour 4000 %1").arg(grams));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // NatehtanoPrej is subtracted so that only this pour counts. The reading must also be
            // stable, since a passing value could match while the weight is still changing.
            const WeighingLine &line = session->lines().at(session->currentLine());
            return session->link()->stable() == true && qAbs(line.NATEHTANO - line.NatehtanoPrej - grams) < 0.005;
        }, 10000)) << grams;
    }

    // "Are you finished?" Yes, then the stock question when the mode asks it.
    bool close(QList<UserMessages::Button> stockAnswer)
    {
        prompts.answers = QList<UserMessages::Button>{UserMessages::Yes} + stockAnswer;
        // The spy is made before the first closeQuery, so that a closeReady sent during that call
        // is not lost. If the session cannot close at once, it is asked a second time after the
        // signal.
        QSignalSpy ready(session.get(), &WeighingSession::closeReady);
        if (session->closeQuery())
            return true;
        return ready.wait(5000) && session->closeQuery();
    }

    QList<QPair<QString, double>> newMovements() const
    {
        QList<QPair<QString, double>> result;
        const DatasetContent movements = DatasetFile::read(movementPath());
        // Record 7 is the seeded movement; the rest were made by the test.
        for (int row = 0; row < movements.rowCount(); ++row)
            if (movements.value(row, mRecordId).toInt() != 7)
                result << qMakePair(movements.value(row, mIme).toString(), movements.value(row, mKolicina).toDouble());
        return result;
    }

    ScaleSimulatorProcess simulator;
    WeighingSettings settings;
    RecordingMessages prompts;
    std::unique_ptr<MixStock> stock;
    // Declared last and so destroyed first, before the stock and the settings it was built from.
    std::unique_ptr<WeighingSession> session;
};

TEST_F(StockWeighingTest, ClosingLeavesExactlyTheWeighedLitresInEachMode)
{
    // Mode 2 takes the litres without asking. Mode 1 asks first, and No must leave both the levels
    // and the movements alone.
    const struct
    {
        int mode;
        QList<UserMessages::Button> answer;
        bool reduces;
    } cases[] = {{2, {}, true}, {1, {UserMessages::Yes}, true}, {1, {UserMessages::No}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        QDir(dir.path()).removeRecursively();
        openStore(); // as the lines were shown with their stock
        weighIn(c.mode);
        ASSERT_TRUE(close(c.answer));
        const auto expected = c.reduces ? QList<QPair<QString, double>>{{QStringLiteral("A"), -0.8}, {QStringLiteral("B"), -0.5}}
                                        : QList<QPair<QString, double>>{};
        EXPECT_EQ(newMovements(), expected);
        EXPECT_NEAR(stockOnDisk(QStringLiteral("A")), c.reduces ? 9.2 : 10, 1e-9);
        EXPECT_NEAR(stockOnDisk(QStringLiteral("B")), c.reduces ? 4.5 : 5, 1e-9);
        if (c.mode == 1)
            EXPECT_TRUE(prompts.shown.contains(QStringLiteral("question: xChange stock?"))) << prompts.shown.join('|').toStdString();
        // The next round's weighIn replaces the stock, so the session built on the old one has to
        // go first.
        session.reset();
    }
}

TEST_F(StockWeighingTest, ModeZeroMakesNoFiles)
{
    // Starting with no folder content means that a file found afterwards could only come from the
    // weighing.
    QDir(dir.path()).removeRecursively();
    weighIn(0);
    ASSERT_TRUE(close({}));
    EXPECT_FALSE(QFile::exists(stockPath()));
    EXPECT_FALSE(QFile::exists(movementPath()));
}

TEST_F(StockWeighingTest, AReceiptThenAWeighingBothSurviveWithTheirOwnKeys)
{
    weighIn(2); // the weighing's copy is read when the lines are shown
    const int receipt = openStore()->addMovement({2, 3.0, {}}); // the stock window, meanwhile
    ASSERT_TRUE(close({}));
    const DatasetContent movements = DatasetFile::read(movementPath());
    QList<int> ids;
    for (int row = 0; row < movements.rowCount(); ++row)
        ids << movements.value(row, mRecordId).toInt();
    // The receipt gets 8, and the two reductions saved at closing follow as 9 and 10. B ends at 5
    // + 3 - 0.5 = 7.5, so the receipt made during the weighing is kept.
    EXPECT_EQ(ids, (QList<int>{7, receipt, receipt + 1, receipt + 2}));
    EXPECT_NEAR(stockOnDisk(QStringLiteral("B")), 7.5, 1e-9);
    EXPECT_NEAR(stockOnDisk(QStringLiteral("A")), 9.2, 1e-9);
}

TEST_F(StockWeighingTest, AnUnreadableMovementFileStaysByteForByteAndTheOperatorIsTold)
{
    openStore();
    // The stock file stays readable; the unreadable movements alone must stop both files from
    // being written. The weighing itself still closes, and the operator gets a warning as the last
    // message.
    const QByteArray damaged = QByteArray("not a stock journal");
    {
        QFile file(movementPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    const QByteArray stockBefore = bytes(stockPath());
    weighIn(2);
    ASSERT_TRUE(close({}));
    EXPECT_EQ(bytes(movementPath()), damaged);
    EXPECT_EQ(bytes(stockPath()), stockBefore);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_TRUE(prompts.shown.last().startsWith(QStringLiteral("warning: Zaloge ni mogoče prebrati"))) << prompts.shown.last().toStdString();
}

} // namespace

namespace {

// ReduceMixZaloga checks the mix at once but writes nothing; SaveMixTable writes the collected
// reductions in one go. The refusal of D must not discard A, taken before it, nor prevent B after
// it.
TEST_F(StockFixture, TheWeighingsReductionsAreCheckedPerLineAndSavedTogetherOverAReceiptMadeMeanwhile)
{
    openStore();
    WeighingStock weighing(std::make_shared<MixStockStore>(OwnDataFolder(dir.path()), source()), {});
    weighing.ReduceMixZaloga(QStringLiteral("A"), 0.8);
    try {
        weighing.ReduceMixZaloga(QStringLiteral("D"), 1);
        ADD_FAILURE() << "a mix the stock lacks was taken";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Internal problem: Mix D(id=4) not updated");
    }
    weighing.ReduceMixZaloga(QStringLiteral("B"), 0.5);
    const QByteArray unchanged = bytes(movementPath());
    const int receipt = openStore()->addMovement({3, 2.0, {}}); // the stock window, before the close saves
    EXPECT_NE(bytes(movementPath()), unchanged);
    weighing.SaveMixTable();

    const DatasetContent movements = DatasetFile::read(movementPath());
    QList<QPair<int, QString>> rows;
    for (int row = 0; row < movements.rowCount(); ++row)
        rows << qMakePair(movements.value(row, StockSchema::mRecordId).toInt(), movements.value(row, StockSchema::mIme).toString());
    // The receipt has the lower key, 8, although A was reduced earlier, because the reductions get
    // their keys only when they are saved.
    EXPECT_EQ(rows, (QList<QPair<int, QString>>{{7, QStringLiteral("A")}, {receipt, QStringLiteral("C")},
                                               {receipt + 1, QStringLiteral("A")}, {receipt + 2, QStringLiteral("B")}}));
    EXPECT_NEAR(stockOnDisk(QStringLiteral("A")), 9.2, 1e-9);
    EXPECT_NEAR(stockOnDisk(QStringLiteral("C")), 2, 1e-9);
    // Saving empties the collected list, so a second call must leave the four movements as they
    // are.
    weighing.SaveMixTable(); // nothing left: nothing more taken
    EXPECT_EQ(DatasetFile::read(movementPath()).rowCount(), 4);
}

} // namespace
