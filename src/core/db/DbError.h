#pragma once

#include <QString>
#include <stdexcept>
#include <vector>
#include <cstdint>

namespace Firebird { class IStatus; }

// A database failure carrying the server's message text and its error codes.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, std::vector<intptr_t> codes = {});

    static DbError fromStatus(Firebird::IStatus *status);

    const QString &message() const { return m_message; }
    const std::vector<intptr_t> &codes() const { return m_codes; }
    bool hasCode(intptr_t code) const;

    // The client could not reach the server at all (nothing listening, host unknown).
    bool isNetworkFailure() const;
    // The attachment is gone (cut, server stopped, link lost): nothing on it works again.
    bool isConnectionLost() const;

private:
    QString m_message;
    std::vector<intptr_t> m_codes;
};
