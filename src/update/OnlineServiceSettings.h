#pragma once

#include <QString>

class IniFile;

// Where the online service is and who logs on to it: section DATABASE of the connection-settings file
// for the address, section OnlineService for the logins and a certificate to trust.
struct OnlineServiceSettings
{
    QString hostName;
    int port = 211;
    QString protocol = QStringLiteral("tcp/ip");
    QString preLoginUser; // connects before the logon, with an empty password
    QString userName;     // the online update's own login
    QString password;
    QString caFile;

    static OnlineServiceSettings fromSettings(const IniFile &settings);

    // "https://host:port/datasnap/". The service is spoken to over TLS only: "tcp/ip" and "https"
    // mean HTTPS, any other protocol throws AppError.
    QString baseUrl() const;
};
