#pragma once

#include "scale/ScaleLine.h"

#include <QList>
#include <QTimer>

// A line to a scale simulated in the process: while open it keeps sending the scale's reading, which
// arrives intact only when the line's speed, data bits, parity and stop bits are the scale's; otherwise
// the bytes come through garbled, as from a UART at the wrong settings.
class SimulatedScaleLine : public ScaleLine
{
    Q_OBJECT

public:
    SimulatedScaleLine(const ScaleLineSettings &scale, QByteArray reading);

    void setSilent(bool silent) { m_silent = silent; }
    // The device goes away while open, as a pulled USB adapter does, and refuses to open until it is back.
    void unplug();
    void plugIn() { m_present = true; }
    // What the scale answers to anything written to it, such as a tare command; nothing by default.
    void setReply(const QByteArray &reply) { m_reply = reply; }
    // Bytes the link receives next, as they are.
    void deliver(const QByteArray &bytes);

    // The settings at every open, in order.
    const QList<ScaleLineSettings> &opens() const { return m_opens; }
    const QByteArray &written() const { return m_written; }

    QString portName() const override { return m_portName; }
    void setPortName(const QString &name) override { m_portName = name; }
    ScaleLineSettings settings() const override { return m_settings; }
    bool setSettings(const ScaleLineSettings &settings) override;
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    QByteArray readAll() override;
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return {}; }

private:
    void transmit();

    ScaleLineSettings m_scale;
    QByteArray m_reading;
    ScaleLineSettings m_settings;
    QString m_portName;
    bool m_open = false;
    bool m_silent = false;
    bool m_present = true;
    QByteArray m_pending;
    QByteArray m_written;
    QByteArray m_reply;
    QList<ScaleLineSettings> m_opens;
    QTimer m_timer;
};
