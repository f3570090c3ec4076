// Latency from the moment the simulator starts sending a reading on a pseudo-terminal to the moment
// the scale link has parsed it (readingParsed emitted), at 9600 baud 8N1 paced as a real line would
// carry it, and unpaced for the link's own share. Prints median, 90th percentile and extremes.
#include "ScaleSimulatorProcess.h"

#include "scale/ReadingParser.h"
#include "scale/ScaleLink.h"
#include "scale/ScaleTypeRow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int samples = 200;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Pouring gives every reading its own weight, which pairs each parsed weight with its tx report.
qint64 weightKey(float weight)
{
    return qRound64(double(weight) * 10);
}

bool measure(bool paced, QList<double> *latenciesMs)
{
    ScaleSimulatorProcess simulator;
    QStringList arguments = {QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--interval"),
                             QStringLiteral("20"), QStringLiteral("--log-tx")};
    if (!paced)
        arguments << QStringLiteral("--no-pace");
    if (!simulator.start(arguments))
        return false;

    ScaleLink link;
    link.setPortName(simulator.path());
    link.setDecimalSeparator(QLatin1Char('.'));
    ScaleTypeRow row;
    row.filterType = 2;
    row.baudRate = 6;
    row.dataBits = 3;
    if (!link.Init(row))
        return false;

    QHash<qint64, qint64> parsedAt;
    QEventLoop loop;
    QObject::connect(&link, &ScaleLink::readingParsed, &loop, [&](float weight) {
        parsedAt.insert(weightKey(weight), nowNs());
        if (parsedAt.size() >= samples)
            loop.quit();
    });
    simulator.command(QStringLiteral("pour 1000 100000000"));
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();

    const ReadingParser parser{QLatin1Char('.')};
    for (const QString &report : simulator.reports()) {
        const QStringList parts = report.split(QLatin1Char(' '));
        if (parts.size() < 3 || parts[0] != QLatin1String("tx"))
            continue;
        const QString reading = report.section(QLatin1Char(' '), 2);
        const qint64 key = weightKey(parser.parse(reading, 2).weight);
        if (parsedAt.contains(key))
            latenciesMs->append(double(parsedAt.value(key) - parts[1].toLongLong()) / 1e6);
    }
    return !latenciesMs->isEmpty();
}

void print(const char *label, QList<double> latencies)
{
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double fraction) { return latencies[qsizetype(fraction * double(latencies.size() - 1))]; };
    std::printf("%-28s n=%3lld  median %6.2f ms  p90 %6.2f ms  min %6.2f ms  max %6.2f ms\n", label,
                static_cast<long long>(latencies.size()), at(0.5), at(0.9), latencies.first(), latencies.last());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A type 2 reading is 11 characters and CR LF: 13 x 10 bits at 9600 baud.
    std::printf("line time of one reading at 9600 8N1: %.2f ms\n", 13 * 10 * 1000.0 / 9600);
    for (const bool paced : {true, false}) {
        QList<double> latencies;
        if (!measure(paced, &latencies)) {
            std::fprintf(stderr, "no readings measured\n");
            return 1;
        }
        print(paced ? "paced at 9600 baud" : "unpaced (link overhead)", latencies);
    }
    return 0;
}
