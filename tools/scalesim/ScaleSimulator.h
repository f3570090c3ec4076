#pragma once

#include "PacedWriter.h"
#include "ReadingFormatter.h"
#include "SimulatorOptions.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class SimulatedScale;
class SimulatorPort;

// Sends the simulated scale's readings over the port at the configured pace (or only when asked to
// print), zeroes the scale when the tare command comes in and answers it where the format has a tare
// reply; reports what it receives on standard output.
class ScaleSimulator : public QObject
{
    Q_OBJECT

public:
    ScaleSimulator(SimulatorPort &port, SimulatedScale &scale, const SimulatorOptions &options,
                   const QElapsedTimer &clock, QObject *parent = nullptr);

    void setLineEnd(const QByteArray &ending) { m_lineEnd = ending; }
    void sendReading();

private:
    void receive(const QByteArray &bytes);
    void tare();

    SimulatedScale &m_scale;
    const SimulatorOptions &m_options;
    const QElapsedTimer &m_clock;
    ReadingFormatter m_formatter;
    PacedWriter m_writer;
    QByteArray m_received;
    QByteArray m_lineEnd;
    QTimer m_timer;
};
