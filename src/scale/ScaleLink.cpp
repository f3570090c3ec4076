#include "scale/ScaleLink.h"

#include "scale/ScaleLog.h"
#include "scale/ScaleMessages.h"
#include "scale/ScaleTypeRow.h"
#include "scale/SerialScaleLine.h"
#include "scale/TareCommand.h"

#include <QEventLoop>
#include <QLocale>
#include <QTimer>

ScaleLink::ScaleLink(QObject *parent)
    : ScaleLink(std::make_unique<SerialScaleLine>(), parent)
{
}

ScaleLink::ScaleLink(std::unique_ptr<ScaleLine> line, QObject *parent)
    : QObject(parent)
    , m_line(std::move(line))
    , m_parser(QLocale().decimalPoint().at(0))
    , m_codes([this](const QString &suffix) {
        emit operatorMessage(MessageKind::Plain, QString::fromLatin1(ScaleMessages::Neznano),
                             ScaleMessages::text(ScaleMessages::Neznano) + suffix);
    })
{
    connect(m_line.get(), &ScaleLine::readyRead, this, &ScaleLink::ComPortRxBuf);
    m_line->setSettings(ScaleLineSettings{});
}

ScaleLink::~ScaleLink()
{
    m_line->close();
}

bool ScaleLink::Init(DbConnection &connection, const QString &ScaleType)
{
    const std::optional<ScaleTypeRow> row = ScaleTypeRow::load(connection, ScaleType);
    if (!row) {
        warn(ScaleMessages::TipVage);
        return false;
    }
    return Init(*row);
}

bool ScaleLink::Init(const ScaleTypeRow &row)
{
    FilterType = quint16(row.filterType);
    ScaleLineSettings settings = m_line->settings();
    settings.dataTerminalReady = row.fcControlDtr == QLatin1String("dtrHandshake")
        || row.fcControlDtr == QLatin1String("dtrEnable");
    settings.requestToSend = row.fcControlRts == QLatin1String("rtsEnable");
    applyFlowControl(row, settings);
    StrTariraj = tareCommandBytes(row.tariranje);
    m_framer.reset();

    m_line->setPortName(m_portName);
    settings.baudRate = m_codes.IntToBr(row.baudRate);
    settings.parity = m_codes.IntToParBits(row.parityBits);
    settings.dataBits = m_codes.IntToDataBits(row.dataBits);
    settings.stopBits = m_codes.IntToStopBits(row.stopBits);
    FWeight = 0;
    if (m_line->setSettings(settings) && (m_line->isOpen() || m_line->open()))
        return true;

    const QString error = QStringLiteral("%1 (%2): %3").arg(m_portName, settings.describe(), m_line->errorString());
    qCWarning(lcScale) << error;
    emit errorLogged(ErrorSource, error);
    if (!FIgnoreInitErrors)
        warn(ScaleMessages::NiVage);
    return false;
}

void ScaleLink::applyFlowControl(const ScaleTypeRow &row, ScaleLineSettings &settings) const
{
    // The port offers RTS/CTS and XON/XOFF, one at a time; DTR/DSR handshaking and RTS toggling
    // have no counterpart, so DTR stays on and RTS off for them.
    const bool hardware = row.fcControlRts == QLatin1String("rtsHandshake") || row.fcOutCtsFlow;
    const bool software = row.fcXonXoffIn || row.fcXonXoffOut;
    settings.flowControl = hardware ? QSerialPort::HardwareControl
        : software                  ? QSerialPort::SoftwareControl
                                    : QSerialPort::NoFlowControl;
    if (hardware && software)
        qCInfo(lcScale) << "scale type" << row.tehtnica << "asks for RTS/CTS and XON/XOFF; using RTS/CTS";
    if (row.fcControlDtr == QLatin1String("dtrHandshake") || row.fcOutDsrFlow)
        qCInfo(lcScale) << "scale type" << row.tehtnica << "asks for DTR/DSR handshaking; DTR stays on instead";
    if (row.fcControlRts == QLatin1String("rtsToggle"))
        qCInfo(lcScale) << "scale type" << row.tehtnica << "asks for RTS toggling; RTS stays off instead";
}

void ScaleLink::Tariraj()
{
    FWeight = 0;
    if (!m_line->write(StrTariraj))
        qCWarning(lcScale) << "tare command not sent:" << m_line->errorString();
}

bool ScaleLink::MeritevVeljavna() const
{
    return cStatus != QLatin1String("T");
}

bool ScaleLink::DisplayZero() const
{
    return m_displayText.startsWith(QLatin1String("0.0")) || m_displayText.startsWith(QLatin1String("0,0"));
}

bool ScaleLink::Connected() const
{
    return m_line->isOpen();
}

void ScaleLink::ComPortRxBuf()
{
    QByteArray bytes = m_line->readAll();
    if (bytes.isEmpty())
        return;
    bPortLive = true;
    bytes.replace(QByteArray(1, '\0'), QByteArray());
    const QStringList packets = m_framer.feed(QString::fromLatin1(bytes));
    for (const QString &packet : packets)
        ComDataPacket1Packet(packet);
}

void ScaleLink::ComDataPacket1Packet(const QString &Str)
{
    bPortLive = true;
    if (FilterType == 4) {
        const qsizetype cr = Str.indexOf(QLatin1Char('\r'));
        if (Str.mid(cr < 0 ? 5 : cr + 6, 46).isEmpty())
            return;
    } else if (Str.isEmpty()) {
        return;
    }
    if (!m_parser.separatorKnown())
        warn(ScaleMessages::Separator);
    const ParsedReading reading = m_parser.parse(Str, FilterType, FWeight);
    cStatus = reading.status;
    FWeight = reading.weight;
    setDisplay(reading.display);
    emit readingParsed(FWeight, MeritevVeljavna());
}

// Each value in turn: a test at it, then the deeper search from it.
template<typename T>
bool ScaleLink::scan(std::initializer_list<T> values, T ScaleLineSettings::*field, bool (ScaleLink::*deeper)())
{
    for (const T value : values) {
        ScaleLineSettings settings = m_line->settings();
        settings.*field = value;
        m_line->setSettings(settings);
        if (probe() || (deeper && (this->*deeper)()))
            return true;
    }
    return false;
}

bool ScaleLink::FindScale(const QString &cPort)
{
    bPortLive = false;
    m_line->close();
    m_line->setPortName(cPort);
    const bool found = ScanForScale();
    m_line->close();
    qCInfo(lcScale) << "scale search on" << cPort << (found ? "found" : "found nothing, left at")
                    << m_line->settings().describe();
    return found;
}

bool ScaleLink::ScanForScale()
{
    ScaleLineSettings settings = m_line->settings();
    settings.baudRate = 1200;
    m_line->setSettings(settings);
    if (m_line->open()) {
        listen();
        m_line->close();
    }
    if (!bPortLive)
        return false;
    return scan({1200, 2400, 4800, 9600}, &ScaleLineSettings::baudRate, &ScaleLink::ScanDatabits);
}

bool ScaleLink::ScanDatabits()
{
    return scan({QSerialPort::Data7, QSerialPort::Data8}, &ScaleLineSettings::dataBits, &ScaleLink::ScanParityBits);
}

bool ScaleLink::ScanParityBits()
{
    return scan({QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity}, &ScaleLineSettings::parity,
                &ScaleLink::ScanStopBits);
}

bool ScaleLink::ScanStopBits()
{
    return scan({QSerialPort::OneStop, QSerialPort::TwoStop}, &ScaleLineSettings::stopBits, nullptr);
}

bool ScaleLink::probe()
{
    // Only a zero read at these settings counts, not one left on the display by earlier settings.
    setDisplay(BlankDisplay);
    m_framer.reset();
    if (!m_line->open()) {
        qCInfo(lcScale) << "cannot test" << m_line->settings().describe() << ":" << m_line->errorString();
        return false;
    }
    listen();
    const bool zero = DisplayZero();
    m_line->close();
    return zero;
}

void ScaleLink::listen()
{
    QEventLoop loop;
    QTimer::singleShot(m_probeIntervalMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void ScaleLink::setDisplay(const QString &text)
{
    m_displayText = text;
    emit displayChanged(text);
}

void ScaleLink::warn(const char *key)
{
    emit operatorMessage(MessageKind::Warning, QString::fromLatin1(key), ScaleMessages::text(key));
}
