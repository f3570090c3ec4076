#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, a system shutdown, Ctrl+C) become one event of the event loop,
// so the program can close its windows the normal way and detach from the database. The database
// client catches SIGTERM and SIGINT for itself and asks before it shuts its attachments down; the
// answer refuses and hands the signal on the same way.
class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

    // Takes the three signals. Call again after the first attach: loading the engine may install the
    // client's own handlers over these.
    void install();

signals:
    void requested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
