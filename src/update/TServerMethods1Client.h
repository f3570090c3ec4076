#pragma once

#include "update/ServiceTable.h"

#include <QJsonObject>
#include <QString>

class ServiceConnection;

// The client side of the online service's methods and data sources, within one session.
class TServerMethods1Client
{
public:
    TServerMethods1Client(ServiceConnection &connection, QString session);

    QString EchoString(const QString &value);
    QString Logon(const QString &cUserName, const QString &cUserPassword);
    // The rows of a data source (dpSysUpdates, dpSysUpdTables, dpSysUpdStatement, dpTemp).
    ServiceTable Open(const QString &dataSource, const QJsonObject &params = {});

private:
    QString call(const QString &method, const QStringList &arguments);

    ServiceConnection &m_connection;
    QString m_session;
};
