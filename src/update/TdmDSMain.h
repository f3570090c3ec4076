#pragma once

#include "update/OnlineServiceSettings.h"

#include <QString>

#include <memory>

class CodePage;
class ServiceConnection;
class TServerMethods1Client;

// The connection to the online service and its logon. The session key is the LMD digest of the
// service's answer to "nop"; the login travels through the logon text routine under that key.
class TdmDSMain
{
public:
    // `codePage`: the installation's single-byte code page, in which both sides read the texts.
    TdmDSMain(OnlineServiceSettings settings, const CodePage &codePage);
    ~TdmDSMain();
    TdmDSMain(const TdmDSMain &) = delete;
    TdmDSMain &operator=(const TdmDSMain &) = delete;

    // True when the service accepts the login; false (and disconnected) when it answers "unknown".
    // Throws AppError when the service cannot be reached or answers what cannot be read.
    bool Logon(const QString &cUserName, const QString &cUserPassword);
    void Disconnect();
    bool connected() const { return m_client != nullptr; }
    // The methods of the session; only while connected.
    TServerMethods1Client &ServerMethods();

    // The program that connects, told to the service with the connection.
    QString ApplicationName;

    int FParticipant = 0;
    QString FUserNickName;
    QString FUserFullName;
    int FUserRole = 0;
    QString FLastVisit;
    int FInfluence = 0;

private:
    void connectAsPreLoginUser();
    void readLogonResult(const QString &text);

    OnlineServiceSettings m_settings;
    const CodePage &m_codePage;
    std::unique_ptr<ServiceConnection> m_connection;
    std::unique_ptr<TServerMethods1Client> m_client;
    QString m_session;
};
