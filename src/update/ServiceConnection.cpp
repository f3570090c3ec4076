/*
 * Sends JSON requests over HTTPS through one reused libcurl handle and turns the outcome into a
 * JSON object or an AppError. Each request sets up the handle anew, collects the answer in memory
 * and then judges it in order: transfer, HTTP status, JSON shape. Since the requests share one
 * handle, they must not run at the same time.
 */
#include "update/ServiceConnection.h"

#include "update/CurlSetup.h"
#include "update/TransferFailure.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"

#include <QJsonDocument>

#include <curl/curl.h>

namespace {

// An answer larger than this is no answer of the service's.
constexpr qsizetype maxAnswerBytes = qsizetype(512) * 1024 * 1024;

size_t collect(char *data, size_t size, size_t count, void *context)
{
    auto *answer = static_cast<QByteArray *>(context);
    const size_t length = size * count;
    // Returning fewer bytes than were delivered makes libcurl abort the transfer, so an oversized
    // answer ends in post as a transfer failure.
    if (answer->size() + qsizetype(length) > maxAnswerBytes)
        return 0;
    answer->append(data, qsizetype(length));
    return length;
}

} // namespace

void ThrowUnreadableServiceAnswer()
{
    throw AppError(GetTextDef(QStringLiteral("MsgOnlineBadAnswer"), QStringLiteral("The online service gave an answer that cannot be read.")));
}

struct ServiceConnection::Handle
{
    CURL *curl = curl_easy_init();
    ~Handle() { curl_easy_cleanup(curl); }
};

ServiceConnection::ServiceConnection(const QString &baseUrl, const QString &caFile)
    : m_baseUrl(baseUrl)
    , m_caFile(caFile)
{
    // libcurl's global set-up has to precede the first easy handle.
    EnsureCurlInitialised();
    m_handle = std::make_unique<Handle>();
    if (!m_handle->curl)
        throw AppError(QStringLiteral("The transfer library could not start."));
}

// Defined here, where Handle is complete; unique_ptr cannot delete the type that the header only
// declares.
ServiceConnection::~ServiceConnection() = default;

void ServiceConnection::setTimeouts(int connectSeconds, int stallSeconds)
{
    m_connectSeconds = connectSeconds;
    m_stallSeconds = stallSeconds;
}

QJsonObject ServiceConnection::post(const QString &path, const QJsonObject &body)
{
    CURL *handle = m_handle->curl;
    // Reset drops the options of the previous request, among them pointers to its finished local
    // variables, but keeps the open connection. Therefore every option has to be set again below.
    curl_easy_reset(handle);
    const QByteArray url = (m_baseUrl + path).toUtf8();
    // libcurl does not copy the request body and also writes to the answer and the error buffer
    // through pointers, so these locals must live until the transfer has ended.
    const QByteArray request = QJsonDocument(body).toJson(QJsonDocument::Compact);
    const QByteArray caFile = m_caFile.toUtf8();
    QByteArray answer;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist *headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Accept: application/json");

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    ApplyCheckedTransferOptions(handle, caFile, errorText, m_connectSeconds, m_stallSeconds);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.constData());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long(request.size()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    const CURLcode outcome = curl_easy_perform(handle);
    // Freed before the outcome is examined, so the throw below does not leak the list.
    curl_slist_free_all(headers);
    if (outcome != CURLE_OK)
        throw AppError(TransferFailure(outcome));

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    // The status is judged before the parse error: a 502 with an HTML page reports "HTTP 502"
    // instead of an unreadable answer.
    if (status >= 400) {
        const QString error = document.isObject() ? document.object().value(QLatin1String("error")).toString() : QString();
        throw AppError(error.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : error);
    }
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        ThrowUnreadableServiceAnswer();
    return document.object();
}
