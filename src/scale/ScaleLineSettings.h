#pragma once

#include <QSerialPort>
#include <QString>

// The settings of a serial line. The defaults are those a port carries before a scale type is applied.
struct ScaleLineSettings
{
    qint32 baudRate = 1200;
    QSerialPort::DataBits dataBits = QSerialPort::Data7;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dataTerminalReady = true;
    bool requestToSend = false;

    // The four settings a scale and the port must agree on.
    bool sameFraming(const ScaleLineSettings &other) const;
    QString describe() const;
};
