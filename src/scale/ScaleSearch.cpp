/*
 * Tries a list of ports for a connected scale and words the result for the operator. The run first
 * gives the link the row's settings, then lets FindScale search each port, restoring the row's
 * settings after each miss. A hit is returned both as line settings and as storable codes; nothing
 * is saved here.
 */
#include "scale/ScaleSearch.h"

#include "core/context/AppContext.h"
#include "scale/ScaleLink.h"

namespace {

QString baudText(qint32 baudRate)
{
    static const QList<qint32> known = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600,
                                         115200, 128000, 256000};
    // A speed outside the list, such as CustomBaudRate (0), is shown as "Custom".
    return known.contains(baudRate) ? QString::number(baudRate) : QStringLiteral("Custom");
}

QString parityText(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString stopBitsText(QSerialPort::StopBits stopBits)
{
    switch (stopBits) {
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

} // namespace

std::optional<ScaleSearch::Found> ScaleSearch::run(ScaleLink &link, const ScaleTypeRow &row, const QStringList &ports,
                                                   const std::function<void(const QString &port)> &visiting,
                                                   const std::function<bool()> &stopped)
{
    // The flag stays set on the link after the search ends.
    link.setIgnoreInitErrors(true);
    // Needed even if the port fails to open: it sets the reading format by which FindScale's
    // packets are parsed.
    link.Init(row);
    for (const QString &port : ports) {
        if (port.trimmed().isEmpty())
            continue;
        // Asked only between ports, so a stop request waits until the current port's search has
        // finished. The empty result is the same as when no port answered.
        if (stopped())
            return std::nullopt;
        visiting(port);
        if (link.FindScale(port)) {
            Found found;
            found.port = port;
            found.settings = link.lineSettings();
            // The codes are table positions: 9600 baud, even parity, 8 data bits and 1 stop bit
            // become 6, 2, 3 and 0.
            found.baudRate = link.codes().BrToInt(found.settings.baudRate);
            found.parityBits = link.codes().ParBitsToInt(found.settings.parity);
            found.dataBits = link.codes().DataBitsToInt(found.settings.dataBits);
            found.stopBits = link.codes().StopBitsToInt(found.settings.stopBits);
            return found;
        }
        link.Init(row); // back to the row's own settings before the next port
    }
    return std::nullopt;
}

QString ScaleSearch::foundMessage(const Found &found)
{
    const ScaleLineSettings &settings = found.settings;
    // Labels are padded to equal width so the values line up in a fixed-width font; the empty
    // string makes a blank line.
    return QStringList{GetTextDef(QStringLiteral("msgFindScaleC"), QStringLiteral(".Tehtnica je prepoznana:")),
                       QStringLiteral("Port     : ") + found.port,
                       QStringLiteral("Baud rate: ") + baudText(settings.baudRate),
                       QStringLiteral("Parity   : ") + parityText(settings.parity),
                       QStringLiteral("Data bits: ") + QString::number(int(settings.dataBits)),
                       QStringLiteral("Stop bits: ") + stopBitsText(settings.stopBits),
                       QString(),
                       GetTextDef(QStringLiteral("msgFindScaleD"), QStringLiteral(".Nastavitve tehtnice so zapisane."))}
        .join(QStringLiteral("\r\n"));
}
