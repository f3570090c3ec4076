/*
 * Drives a scale over a serial line, from opening the port to announcing weights. Init turns a
 * scale type row into line settings; received bytes then pass through the framer and the parser to
 * ComDataPacket1Packet, which updates weight, state and display and emits the signals. One timer
 * drops a reading that has grown old, another reopens a lost port. FindScale reuses the same
 * receiving path for detection: it varies the settings and watches the display text for a zero, so
 * Init must have set the reading format first.
 */
#include "scale/ScaleLink.h"

#include "scale/ScaleLog.h"
#include "scale/ScaleMessages.h"
#include "scale/ScaleTypeRow.h"
#include "scale/SerialScaleLine.h"
#include "scale/TareCommand.h"

#include "core/context/AppContext.h"

#include <QEventLoop>
#include <QLocale>

#include <cmath>

ScaleLink::ScaleLink(QObject *parent)
    : ScaleLink(std::make_unique<SerialScaleLine>(), parent)
{
}

ScaleLink::ScaleLink(std::unique_ptr<ScaleLine> line, QObject *parent)
    : QObject(parent)
    , m_line(std::move(line))
    , m_parser(QLocale().decimalPoint().at(0))
    , m_codes([this](const QString &suffix) {
        // Goes out even when init errors are ignored, because that flag is checked only where Init
        // fails to open the port.
        emit operatorMessage(MessageKind::Plain, QString::fromLatin1(ScaleMessages::Neznano),
                             ScaleMessages::text(ScaleMessages::Neznano) + suffix);
    })
{
    connect(m_line.get(), &ScaleLine::readyRead, this, &ScaleLink::ComPortRxBuf);
    connect(m_line.get(), &ScaleLine::lost, this, &ScaleLink::lineLost);
    m_line->setSettings(ScaleLineSettings{});
    m_staleTimer.setSingleShot(true);
    m_staleTimer.setInterval(StaleAfterMs);
    connect(&m_staleTimer, &QTimer::timeout, this, &ScaleLink::goStale);
    m_reopenTimer.setInterval(ReopenIntervalMs);
    connect(&m_reopenTimer, &QTimer::timeout, this, &ScaleLink::tryReopen);
}

ScaleLink::~ScaleLink()
{
    // Closed here while the timers still exist: members die in reverse order of declaration, so
    // they would go before m_line.
    m_line->close();
}

bool ScaleLink::Init(DbConnection &connection, const QString &ScaleType)
{
    const std::optional<ScaleTypeRow> row = ScaleTypeRow::load(connection, ScaleType);
    if (!row) {
        // An unknown type leaves the line and the current settings untouched.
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
    // Half a packet, a running timer or a waiting tare from the previous scale type must not carry
    // over to the new one.
    m_framer.reset();
    m_staleTimer.stop();
    m_reopenTimer.stop();
    m_tarePending = false;
    m_stable.reset();
    setState(ScaleState::NoReading);

    m_line->setPortName(m_portName);
    settings.baudRate = m_codes.IntToBr(row.baudRate);
    settings.parity = m_codes.IntToParBits(row.parityBits);
    settings.dataBits = m_codes.IntToDataBits(row.dataBits);
    settings.stopBits = m_codes.IntToStopBits(row.stopBits);
    FWeight = 0;
    // An open line takes the settings at once, a closed one when it opens. On failure m_keepOpen
    // is false, so a port that never opened is not retried by the timer.
    m_keepOpen = m_line->setSettings(settings) && (m_line->isOpen() || m_line->open());
    if (m_keepOpen)
        return true;

    const QString error = QStringLiteral("%1 (%2): %3").arg(m_portName, settings.describe(), m_line->errorString());
    qCWarning(lcScale) << error;
    emit errorLogged(ErrorSource, error);
    // The flag mutes only the operator's warning; the log line and errorLogged go out regardless.
    if (!FIgnoreInitErrors)
        warn(ScaleMessages::NiVage);
    return false;
}

// Fills in flowControl only; Init has already set the DTR and RTS states. A row with both
// fcOutCtsFlow and fcXonXoffIn gets HardwareControl and a log entry.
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

// Readings stay invalid from here until ComDataPacket1Packet sees the tare confirmed, so a weight
// still under way from before the tare cannot pass as a net weight.
void ScaleLink::Tariraj()
{
    FWeight = 0;
    m_tarePending = true;
    if (!m_line->write(StrTariraj)) {
        qCWarning(lcScale) << "tare command not sent:" << m_line->errorString();
        emit lineProblem(GetTextDef(QStringLiteral("ScaleTareNotSent"), QStringLiteral("The tare command did not reach the scale: %1"))
                             .arg(m_line->errorString()));
    }
}

bool ScaleLink::MeritevVeljavna() const
{
    return m_state == ScaleState::Reading && !m_tarePending && m_line->isOpen();
}

QString ScaleLink::stateText() const
{
    return scaleStateText(m_state, m_refusedUnit);
}

// Judges the displayed text, not FWeight, so a weight that rounds to zero counts: 0.04 shows as
// "0.0". The blank display and state texts do not match.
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
    // Bytes of any kind set this, even unreadable ones; ScanForScale uses it to tell a silent port
    // from one with wrong settings.
    bPortLive = true;
    bytes.replace(QByteArray(1, '\0'), QByteArray());
    // Latin-1 maps each byte to one character, which keeps the column positions the parser relies
    // on.
    const QStringList packets = m_framer.feed(QString::fromLatin1(bytes));
    for (const QString &packet : packets)
        ComDataPacket1Packet(packet);
}

void ScaleLink::ComDataPacket1Packet(const QString &Str)
{
    bPortLive = true;
    if (!ReadingParser::carriesReading(Str, FilterType))
        return;
    if (!m_parser.separatorKnown())
        warn(ScaleMessages::Separator);
    const ParsedReading reading = m_parser.parse(Str, FilterType);
    cStatus = reading.status;
    m_stable = reading.stable;
    // An unreadable packet does not extend the freshness period; the timer keeps running from the
    // last packet that was understood.
    if (reading.state != ScaleState::NotANumber)
        m_staleTimer.start();
    // Other states leave the previous weight in FWeight, so Weight() must be read together with
    // MeritevVeljavna().
    if (reading.valid())
        FWeight = reading.weight;
    else if (reading.state == ScaleState::TareReply)
        FWeight = 0;
    // A packet without a stability mark counts as stable here, since an empty optional differs
    // from false. So 0.04 g unmarked confirms the tare, while 0.04 g marked unstable or 0.1 g does
    // not. The check precedes readingParsed, so the confirming weight itself is already reported
    // as valid.
    if (m_tarePending
        && (reading.state == ScaleState::TareReply
            || (reading.valid() && reading.stable != false && std::abs(reading.weight) <= TareZeroGrams)))
        m_tarePending = false;
    // Warns once on entering this state or when the unit changes, not for each packet. It compares
    // with the previous state and must therefore stay ahead of setState.
    if (reading.state == ScaleState::UnitRefused && (m_state != ScaleState::UnitRefused || m_refusedUnit != reading.unit)) {
        m_refusedUnit = reading.unit;
        emit operatorMessage(MessageKind::Warning, QStringLiteral("msgScaleUnit"),
                             GetTextDef(QStringLiteral("msgScaleUnit"),
                                        QStringLiteral("The scale sends its weight in \"%1\". Set the scale to grams."))
                                 .arg(reading.unit));
    }
    setState(reading.state);
    const bool weighs = reading.valid() || reading.state == ScaleState::TareReply;
    // stateText() reads m_state and m_refusedUnit, so both must be up to date by now.
    setDisplay(weighs ? m_parser.formatWeight(FWeight) : stateText());
    emit readingParsed(FWeight, MeritevVeljavna());
}

void ScaleLink::setState(ScaleState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// Reached from the timer and from lineLost. FWeight is kept; the changed state alone makes the
// reading invalid.
void ScaleLink::goStale()
{
    setState(ScaleState::NoReading);
    setDisplay(stateText());
}

void ScaleLink::lineLost(const QString &error)
{
    m_staleTimer.stop();
    // Otherwise the start of a cut-off packet would be joined to the first bytes after reopening.
    m_framer.reset();
    goStale();
    emit lineProblem(GetTextDef(QStringLiteral("ScalePortLost"), QStringLiteral("The scale's port %1 is gone (%2); it is reopened when it comes back."))
                         .arg(m_line->portName(), error));
    if (m_keepOpen)
        m_reopenTimer.start();
}

void ScaleLink::tryReopen()
{
    // A failed attempt is silent; the repeating timer tries again after ReopenIntervalMs.
    if (!m_line->open())
        return;
    m_reopenTimer.stop();
    qCInfo(lcScale) << m_line->portName() << "is back and open again";
    emit lineProblem(QString());
}

// Each value in turn: a test at it, then the deeper search from it.
template<typename T>
bool ScaleLink::scan(std::initializer_list<T> values, T ScaleLineSettings::*field, bool (ScaleLink::*deeper)())
{
    for (const T value : values) {
        ScaleLineSettings settings = m_line->settings();
        settings.*field = value;
        m_line->setSettings(settings);
        // Success stops the search at once, which leaves the matching settings on the line for the
        // caller to read.
        if (probe() || (deeper && (this->*deeper)()))
            return true;
    }
    return false;
}

bool ScaleLink::FindScale(const QString &cPort)
{
    bPortLive = false;
    // Stops a port lost during the search from being reopened behind its back. The searched port
    // goes to the line only; m_portName stays, so the next Init returns to it.
    m_keepOpen = false;
    m_reopenTimer.stop();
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
    // A port that sends nothing costs one listening interval instead of the whole search.
    if (!bPortLive)
        return false;
    // A full search makes up to 84 probes: 2 stop bit values per parity, 3 × (1 + 2) = 9 per data
    // bits value, 2 × (1 + 9) = 20 per speed, 4 × (1 + 20) = 84. At the default interval that is
    // about 84 seconds.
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
    // A local event loop lets readyRead arrive and fill the display meanwhile; a plain sleep would
    // block it. Other events run too, so callers can be re-entered.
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
