#pragma once

#include "ui/update/TfrmUpdatePigmora.h"
#include "update/StartupUpdateCheck.h"

#include <QDate>
#include <QObject>
#include <QTemporaryDir>

#include <functional>

class TdmMain;
class UserSettings;

// The main window's update commands: "Posodobitve" opens the update window; the start-up check asks
// the update server at the operator's interval and shows the notice, which may start the update.
class UpdateCommands : public QObject
{
    Q_OBJECT

public:
    using SetupSource = std::function<UpdateWindowSetup()>;

    UpdateCommands(QWidget *window, UserSettings &settings, SetupSource setup);

    // The program's own: the server of va_data.def [WebSync], the running versions, and the main
    // module's connection, closed and reopened around the database's replacement.
    static UpdateWindowSetup setupFor(TdmMain &dmMain, const QString &installDir, const QString &ownDataDir,
                                      std::function<void()> afterReconnect);

    // Called when the start-up check could not reach the server (the main window marks its title).
    std::function<void()> onServerUnreachable;

    void openUpdateWindow();
    StartupUpdateCheck::Outcome startupCheck(const QDate &today = QDate::currentDate());

private:
    UpdateWindowSetup setup() const;

    QWidget *m_window;
    UserSettings &m_settings;
    SetupSource m_setup;
    QTemporaryDir m_temp; // this session's downloads, nobody else's
};
