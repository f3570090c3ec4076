#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

class SimulatedScale;

// Runs the commands that drive the simulated scale, from a script or as they are typed (see syntax()).
// Blank lines and lines starting with # are skipped; a bad line is reported and skipped.
class CommandFeed : public QObject
{
    Q_OBJECT

public:
    CommandFeed(SimulatedScale &scale, const QElapsedTimer &clock, QObject *parent = nullptr);

    void append(const QStringList &lines);

    static QString syntax();
    // The bytes of a line end named crlf, cr or lf.
    static std::optional<QByteArray> lineEnd(const QString &name);

signals:
    void quitRequested();
    void lineEndChanged(const QByteArray &ending);
    void printRequested();

private:
    void runPending();
    // Milliseconds to wait before the next line, or -1 to go straight on.
    int run(const QString &line);

    SimulatedScale &m_scale;
    const QElapsedTimer &m_clock;
    QStringList m_pending;
    int m_lineNumber = 0;
    QTimer m_wait;
};
