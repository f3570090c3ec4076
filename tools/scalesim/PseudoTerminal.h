#pragma once

#include "SimulatorPort.h"

#include <QSerialPort>

#include <optional>

class QSocketNotifier;

// A pseudo-terminal pair: the simulator keeps the master, the link opens the slave by its path.
class PseudoTerminal : public SimulatorPort
{
    Q_OBJECT

public:
    explicit PseudoTerminal(QObject *parent = nullptr);
    ~PseudoTerminal() override;

    // False with `error` set when the system gives no pseudo-terminal.
    bool open(QString *error);
    // From now on, bytes go out garbled while the link holds the line at another speed or other stop
    // bits. Linux keeps only these of the link's settings on a pseudo-terminal: it forces 8 data bits
    // and no parity, so those cannot be checked.
    void checkLine(qint32 baudRate, QSerialPort::StopBits stopBits);
    QString path() const override { return m_slavePath; }
    void write(const QByteArray &bytes) override;

private:
    void readMaster();
    bool linkAtScaleSettings() const;

    int m_master = -1;
    int m_slaveHold = -1;
    QString m_slavePath;
    QSocketNotifier *m_notifier = nullptr;
    struct LineCheck
    {
        qint32 baudRate;
        QSerialPort::StopBits stopBits;
    };
    std::optional<LineCheck> m_lineCheck;
};
