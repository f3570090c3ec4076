#pragma once

#include <QApplication>

// The application object with the last error boundary: an error that a slot, a timer or an event
// handler let through is told to the operator (and logged) where the event was delivered, so it never
// unwinds through the event loop.
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
