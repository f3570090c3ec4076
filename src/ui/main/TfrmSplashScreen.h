#pragma once

#include "core/startup/CommandLine.h"

#include <QWidget>

class TMainForm;

// The splash: a borderless picture while the main window logs in; then it gives way to the main window.
class TfrmSplashScreen : public QWidget
{
    Q_OBJECT

public:
    TfrmSplashScreen(const QString &installDir, const CommandLine &commandLine);
    ~TfrmSplashScreen() override;

    // Creates the main window, activates it and shows it; the application quits when it closes or
    // when the login fails. The window shown, or null when the login failed (the window is gone then).
    TMainForm *FormActivate();

private:
    TMainForm *failedStart();

    QString m_installDir;
    CommandLine m_commandLine;
    TMainForm *m_mainForm = nullptr;
};
