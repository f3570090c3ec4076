#pragma once

#include "scale/PacketFramer.h"
#include "scale/ReadingParser.h"
#include "scale/ScaleLine.h"
#include "scale/ScaleLineCodes.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <initializer_list>
#include <memory>

class DbConnection;
struct ScaleTypeRow;

// The one object through which the system talks to a scale: it configures the serial line from a
// scale type, frames and parses the readings, keeps the latest weight, tares, and can search a port
// for a scale whose line settings are unknown. It owns no window; TfrmTehtanje shows its display text.
// Messages for the operator and error-log entries leave through signals.
//
// A reading is valid only while it is fresh: the latest packet was a weight, one came within the last
// second, the port is open, and no tare waits for the scale's confirmation (a stable reading near zero
// or the tare reply). A port that disappears is reopened once it comes back.
class ScaleLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Connected READ Connected)
    Q_PROPERTY(bool IgnoreInitErrors READ IgnoreInitErrors WRITE setIgnoreInitErrors)
    Q_PROPERTY(float Weight READ Weight)

public:
    enum class MessageKind { Warning, Plain };
    Q_ENUM(MessageKind)

    static constexpr int DefaultProbeIntervalMs = 1000;
    static constexpr int StaleAfterMs = 1000;
    static constexpr int ReopenIntervalMs = 1000;
    // A stable reading this close to zero confirms a tare.
    static constexpr float TareZeroGrams = 0.05f;
    static inline const QString BlankDisplay = QStringLiteral("- - - - - - - -");
    static inline const QString ErrorSource = QStringLiteral("frmTehtanje");

    // Over a real serial port.
    explicit ScaleLink(QObject *parent = nullptr);
    ScaleLink(std::unique_ptr<ScaleLine> line, QObject *parent = nullptr);
    ~ScaleLink() override;

    // Loads the scale type whose key is `ScaleType` and opens the port with its settings.
    bool Init(DbConnection &connection, const QString &ScaleType);
    bool Init(const ScaleTypeRow &row);
    void Tariraj();
    bool MeritevVeljavna() const;
    bool DisplayZero() const;
    // Tries line settings on `cPort` until a zero reading comes through; the settings it leaves on
    // the line are the result. Keeps processing events while it waits.
    bool FindScale(const QString &cPort);

    bool Connected() const;
    float Weight() const { return FWeight; }
    bool IgnoreInitErrors() const { return FIgnoreInitErrors; }
    void setIgnoreInitErrors(bool ignore) { FIgnoreInitErrors = ignore; }

    // The port Init opens (the user's setting Tehtnica\Port).
    QString portName() const { return m_portName; }
    void setPortName(const QString &name) { m_portName = name; }
    QChar decimalSeparator() const { return m_parser.decimalSeparator(); }
    void setDecimalSeparator(QChar separator) { m_parser = ReadingParser(separator); }
    // How long detection listens at each setting.
    void setProbeInterval(int milliseconds) { m_probeIntervalMs = milliseconds; }

    ScaleLineSettings lineSettings() const { return m_line->settings(); }
    const ScaleLineCodes &codes() const { return m_codes; }
    QString displayText() const { return m_displayText; }
    QString status() const { return cStatus; }
    ScaleState state() const { return m_state; }
    // The latest packet's stability mark; nothing where the format carries none.
    std::optional<bool> stable() const { return m_stable; }
    // A tare was sent and the scale has not confirmed it yet.
    bool tarePending() const { return m_tarePending; }
    // The state in words, for the weighing window.
    QString stateText() const;
    quint16 filterType() const { return FilterType; }
    QByteArray tareCommand() const { return StrTariraj; }
    bool portLive() const { return bPortLive; }

    void ComDataPacket1Packet(const QString &Str);

signals:
    void displayChanged(const QString &text);
    void readingParsed(float weight, bool valid);
    void operatorMessage(ScaleLink::MessageKind kind, const QString &key, const QString &text);
    void errorLogged(const QString &source, const QString &text);
    void stateChanged(ScaleState state);
    // A problem on the line for the weighing window (a lost port, a tare not sent); empty when it is over.
    void lineProblem(const QString &text);

private:
    void ComPortRxBuf();
    bool ScanForScale();
    bool ScanDatabits();
    bool ScanParityBits();
    bool ScanStopBits();
    template<typename T>
    bool scan(std::initializer_list<T> values, T ScaleLineSettings::*field, bool (ScaleLink::*deeper)());
    bool probe();
    void listen();
    void setDisplay(const QString &text);
    void warn(const char *key);
    void applyFlowControl(const ScaleTypeRow &row, ScaleLineSettings &settings) const;
    void setState(ScaleState state);
    void goStale();
    void lineLost(const QString &error);
    void tryReopen();

    QByteArray StrTariraj;
    quint16 FilterType = 0;
    QString cStatus;
    float FWeight = 0;
    bool bPortLive = false;
    bool FIgnoreInitErrors = false;

    std::unique_ptr<ScaleLine> m_line;
    PacketFramer m_framer;
    ReadingParser m_parser;
    ScaleLineCodes m_codes;
    QString m_portName = QStringLiteral("COM2");
    QString m_displayText = BlankDisplay;
    int m_probeIntervalMs = DefaultProbeIntervalMs;
    ScaleState m_state = ScaleState::NoReading;
    std::optional<bool> m_stable;
    QString m_refusedUnit;
    bool m_tarePending = false;
    bool m_keepOpen = false; // Init opened the port; reopen it when it comes back
    QTimer m_staleTimer;
    QTimer m_reopenTimer;
};
