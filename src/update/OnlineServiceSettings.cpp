/*
 * Reads the online service's address and logins from the settings file and builds the base URL
 * from them. Reading accepts the values as they are; an unsupported protocol comes to light in
 * baseUrl.
 */
#include "update/OnlineServiceSettings.h"

#include "core/error/AppError.h"
#include "core/settings/IniFile.h"
#include "core/context/AppContext.h"

OnlineServiceSettings OnlineServiceSettings::fromSettings(const IniFile &settings)
{
    OnlineServiceSettings result;
    const QString database = QStringLiteral("DATABASE");
    result.hostName = settings.readString(database, QStringLiteral("HostName"), QStringLiteral("online.pigmora.example"));
    // The fallback is the member's own initial value, 211 here, so the default port and protocol
    // are kept in one place, the struct.
    result.port = settings.readInteger(database, QStringLiteral("Port"), result.port);
    result.protocol = settings.readString(database, QStringLiteral("Protocol"), result.protocol);
    const QString service = QStringLiteral("OnlineService");
    result.preLoginUser = settings.readString(service, QStringLiteral("PreLoginUser"), QStringLiteral("guest"));
    result.userName = settings.readString(service, QStringLiteral("UserName"), QStringLiteral("update"));
    result.password = settings.readString(service, QStringLiteral("Password"), QString());
    result.caFile = settings.readString(service, QStringLiteral("CAFile"), QString());
    return result;
}

QString OnlineServiceSettings::baseUrl() const
{
    // Case and surrounding blanks do not matter, so " TCP/IP " passes. The member stays unchanged,
    // and the message shows the protocol as it was set.
    const QString kind = protocol.trimmed().toLower();
    if (kind != QLatin1String("tcp/ip") && kind != QLatin1String("https"))
        throw AppError(GetTextDef(QStringLiteral("MsgOnlineProtocol"),
                                  QStringLiteral("The online service is reached over HTTPS only; the protocol \"%1\" is not supported."))
                           .arg(protocol));
    return QStringLiteral("https://%1:%2/datasnap/").arg(hostName.trimmed()).arg(port);
}
