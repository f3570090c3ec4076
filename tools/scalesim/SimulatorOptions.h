#pragma once

#include <QByteArray>
#include <QChar>
#include <QSerialPort>
#include <QString>

#include <optional>

class QCoreApplication;

// How the simulated scale talks: where, in which reading format, at which line settings.
struct SimulatorOptions
{
    QString device; // empty: a new pseudo-terminal
    int format = 2;
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    int intervalMs = 100;
    int decimals = 1;
    QChar decimalMark = QLatin1Char('.');
    QByteArray tareCommand;
    QString scriptPath; // empty: commands from standard input
    bool pace = true;
    QByteArray lineEnd = "\r\n";
    bool onDemand = false;  // readings only on the print command
    bool tareReply = false; // answer the tare command where the format has a reply
    int tareDelayMs = 0;    // how long the scale takes to carry out a tare
    bool logTx = false;
    bool checkLine = false; // garble readings while a pseudo-terminal's speed or stop bits differ

    // Start, data, parity and stop bits of one character on the line.
    double bitsPerCharacter() const;

    // Handles --help itself; nothing, after a message on standard error, when an option is wrong.
    static std::optional<SimulatorOptions> fromCommandLine(const QCoreApplication &app);
};
