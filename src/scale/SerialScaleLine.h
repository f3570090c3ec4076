#pragma once

#include "scale/ScaleLine.h"

#include <QSerialPort>

// A scale line over a real serial port (or a pseudo-terminal, which has no modem lines: DTR and RTS
// are then left alone with a note in the log).
class SerialScaleLine : public ScaleLine
{
    Q_OBJECT

public:
    explicit SerialScaleLine(QObject *parent = nullptr);

    QString portName() const override;
    void setPortName(const QString &name) override;
    ScaleLineSettings settings() const override { return m_settings; }
    bool setSettings(const ScaleLineSettings &settings) override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    QByteArray readAll() override;
    bool write(const QByteArray &bytes) override;
    QString errorString() const override;

private:
    bool applyFraming();
    void applyModemLines();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_portName;
    ScaleLineSettings m_settings;
    QString m_error;
};
