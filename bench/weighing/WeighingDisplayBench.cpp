// Latency from the moment the simulator starts sending a reading at 9600 baud on a pseudo-terminal to
// the moment the weighing window shows it (lblKolicina rewritten by the 100 ms reading timer), on a
// copy of the demo database, offscreen. Prints the median, 90th percentile and extremes.
#include "ScaleSimulatorProcess.h"
#include "support/TestDatabase.h"

#include "core/context/AppContext.h"
#include "core/db/DbConnection.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "scale/ReadingParser.h"
#include "scale/ScaleLink.h"
#include "weighing/TfrmTehtanjePanel.h"
#include "weighing/WeighingSession.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int samples = 100;

// These times are subtracted from the ones in the simulator's tx reports, so both have to come
// from the same monotonic clock.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Decigrams identify a reading: the simulator pours, so no two readings weigh the same.
qint64 decigrams(double grams)
{
    // Rounding to whole tenths of a gram lets a float and a parsed text of the same weight meet on
    // one key: 12.3 g is 123 either way.
    return qRound64(grams * 10);
}

// Tx time of every reading the simulator reported, by its weight.
QHash<qint64, qint64> sentAt(const QStringList &reports)
{
    // The separator and the type 2 used for parsing have to match the format the simulator is
    // started with.
    const ReadingParser parser{QLatin1Char('.')};
    QHash<qint64, qint64> sent;
    for (const QString &report : reports) {
        if (!report.startsWith(QLatin1String("tx ")))
            continue;
        // A report reads "tx", the time, then the reading. Everything from the third field on is
        // taken, as the reading may contain spaces itself.
        const float weight = parser.parse(report.section(QLatin1Char(' '), 2), 2).weight;
        // A weight sent more than once keeps its last time, because insert replaces the earlier
        // one.
        sent.insert(decigrams(weight), report.section(QLatin1Char(' '), 1, 1).toLongLong());
    }
    return sent;
}

// Runs one weighing against the simulator and returns the latencies in ascending order. The list
// is empty if the simulator or the weighing does not start, or if no shown weight matches a sent
// one.
QList<double> measure(int intervalMs)
{
    ScaleSimulatorProcess simulator;
    if (!simulator.start({QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--interval"),
                          QString::number(intervalMs), QStringLiteral("--log-tx")}))
        return {};
    UserSettings settings;
    // The port is the simulator's pseudo-terminal, known only once it runs, and it must be in the
    // settings before the weighing starts and opens the scale.
    settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Port"), simulator.path());
    settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Tip"), QStringLiteral("0000002"));

    const std::unique_ptr<TestDatabase> db = TestDatabase::fromTemplate();
    DbConnection connection;
    connection.open(db->params());
    TdmMain dmMain;
    dmMain.setDbConnection(connection);

    TfrmTehtanjePanel window(dmMain, settings, {});
    TReceptura receptura;
    receptura.Recept = 1;
    window.setReceptura(receptura);
    TMixLine line;
    line.Ime = QStringLiteral("2K 101");
    line.Kolicina = 1;
    line.Gostota = 1;
    window.MixWrite(line);
    window.setEnota(0);
    window.setKolicina(10000); // 10 t: the pour never reaches the target
    window.show();
    // The click starts the weighing as the operator would; without a started session there is no
    // reading to wait for.
    window.findChild<QPushButton *>(QStringLiteral("bitTariraj"))->click();
    if (!window.session().started())
        return {};

    QHash<qint64, qint64> shownAt;
    QEventLoop loop;
    const QLabel *remaining = window.findChild<QLabel *>(QStringLiteral("lblKolicina"));
    QString lastText;
    // Using the loop as context ends the connection with it, so the lambda is not called once this
    // function has returned.
    QObject::connect(&window.session(), &WeighingSession::readingShown, &loop, [&] {
        // Connected after the window's own slot: the label already shows the reading.
        if (remaining->text() == lastText)
            return;
        // Readings that leave the text as it was are passed over, since nothing new became
        // visible.
        lastText = remaining->text();
        // The label shows the amount remaining, so the key comes from the weight the link holds.
        const qint64 key = decigrams(window.session().link()->Weight());
        // Only the first showing counts; a later one of the same weight would make the latency
        // look longer.
        if (!shownAt.contains(key))
            shownAt.insert(key, monotonicNs());
        if (shownAt.size() >= samples)
            loop.quit();
    });
    // Pouring starts after the slot is connected, so the first new weights are not missed. If
    // fewer than 100 weights are shown in two minutes, the loop ends and the ones collected are
    // used.
    simulator.command(QStringLiteral("pour 1000 100000000"));
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();

    const QHash<qint64, qint64> sent = sentAt(simulator.reports());
    QList<double> latencies;
    // Zero is left out because the empty scale can send it many times: its first showing would be
    // paired with its last sending.
    for (auto it = shownAt.cbegin(); it != shownAt.cend(); ++it)
        if (sent.contains(it.key()) && it.key() != 0)
            latencies << double(it.value() - sent.value(it.key())) / 1e6;
    std::sort(latencies.begin(), latencies.end());
    return latencies;
}

void report(int intervalMs, const QList<double> &ms)
{
    // Needs a sorted list with at least one value. The index is rounded down: for 100 values the
    // median is at 49 and the 90th percentile at 89.
    const auto at = [&](double fraction) { return ms[qsizetype(fraction * double(ms.size() - 1))]; };
    std::printf("readings every %3d ms: n=%3lld  median %6.1f ms  p90 %6.1f ms  min %6.1f ms  max %6.1f ms\n",
                intervalMs, static_cast<long long>(ms.size()), at(0.5), at(0.9), ms.first(), ms.last());
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when Qt chooses the platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The build's own paths are only defaults; values already in the environment win.
    if (qEnvironmentVariableIsEmpty("PIGMORA_DEMO_DIR"))
        qputenv("PIGMORA_DEMO_DIR", PIGMORA_BUILD_DEMO_DIR);
    if (qEnvironmentVariableIsEmpty("PIGMORA_TEST_TEMPLATE"))
        qputenv("PIGMORA_TEST_TEMPLATE", PIGMORA_BUILD_TEST_TEMPLATE);
    QApplication app(argc, argv);
    QTemporaryDir settingsDir; // never the user's own settings
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    // Fixed formats keep the displayed numbers independent of the machine's regional settings.
    AppContext::instance().formats = FormatSettings(QLatin1Char('.'), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm:ss"));

    // A reading is 13 characters of 10 bits each, so the line alone takes 130 / 9600 s, or 13.54
    // ms.
    std::printf("reading timer: %d ms; line time of one reading at 9600 8N1: %.2f ms\n",
                WeighingSession::ReadingIntervalMs, 13 * 10 * 1000.0 / 9600);
    // At 100 ms readings come at the pace of the window's timer, at 20 ms five times as fast.
    // Readings replaced before a tick are never shown and so get no latency.
    for (const int intervalMs : {100, 20}) {
        const QList<double> latencies = measure(intervalMs);
        if (latencies.isEmpty()) {
            std::fprintf(stderr, "no readings measured\n");
            return 1;
        }
        report(intervalMs, latencies);
    }
    return 0;
}
