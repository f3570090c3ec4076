#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>

// Throws the AppError of an answer that does not have the promised shape.
[[noreturn]] void ThrowUnreadableServiceAnswer();

// JSON requests to the online service over HTTPS (libcurl): the peer's certificate and host name are
// checked, and one connection is kept for the requests of a session.
class ServiceConnection
{
public:
    // `caFile`: a certificate to trust besides the system's authorities (a local service).
    ServiceConnection(const QString &baseUrl, const QString &caFile);
    ~ServiceConnection();
    ServiceConnection(const ServiceConnection &) = delete;
    ServiceConnection &operator=(const ServiceConnection &) = delete;

    void setTimeouts(int connectSeconds, int stallSeconds);

    // POSTs `body` to the base address + `path` and returns the answer. Throws AppError with the
    // service's own error text for a refused request, the transfer's text when the service cannot be
    // reached, and a text of ours for an answer that is no JSON object.
    QJsonObject post(const QString &path, const QJsonObject &body);

private:
    struct Handle;
    QString m_baseUrl;
    QString m_caFile;
    int m_connectSeconds = 20;
    int m_stallSeconds = 60;
    std::unique_ptr<Handle> m_handle;
};
