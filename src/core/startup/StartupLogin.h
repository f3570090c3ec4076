#pragma once

#include "core/startup/CommandLine.h"

#include <QString>

#include <memory>

class TdmMain;
class UserSettings;

enum class LoginResult { LoggedIn = 0, InvalidUser = 1, Error = 3 };

// The login of start-up: creates the core data module, connects, sets up the private folder, and tells
// the operator why when that fails. Plain logic, so that every failure can be driven without windows.
class StartupLogin
{
public:
    StartupLogin(const QString &installDir, const CommandLine &commandLine, const UserSettings &userSettings);
    ~StartupLogin();

    // The command line's user, else the installation's login; any escaping error counts as Error.
    LoginResult DatabaseLogin();
    LoginResult OpenDatabase(const QString &user, const QString &password);

    // The message the main window shows before the application ends; empty for LoggedIn.
    static QString resultMessage(LoginResult result);
    // The user's runtime folder (else cache folder) + "PIGMORA50"; throws when the user has neither.
    static QString privateFolder();
    // Makes the folder (mode 700) or closes an existing one of the user's to others; throws when it
    // cannot, or when the folder is another user's.
    static void makePrivateFolder(const QString &folder);

    TdmMain *dmMain() const { return m_dmMain.get(); }
    std::unique_ptr<TdmMain> takeDmMain();

private:
    LoginResult reportFailure(const std::exception &error, bool moduleCreated);

    QString m_installDir;
    CommandLine m_commandLine;
    const UserSettings &m_userSettings;
    std::unique_ptr<TdmMain> m_dmMain;
};
