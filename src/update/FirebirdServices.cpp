/*
 * Switches a database file between full shutdown and normal operation through Firebird's service
 * manager. Both public calls differ just in the tag, mode and time-out they hand to runProperties,
 * which builds the request bytes, attaches, starts the action and reads its output to the end
 * before detaching. The location is held by reference and must outlive the object.
 */
#include "update/FirebirdServices.h"

#include "update/DatabaseLocation.h"

#include "core/db/FbCall.h"
#include "core/db/FirebirdEnvironment.h"

#include <QByteArray>

#include <ibase.h>

using namespace Firebird;

namespace {

// Appends the lowest `bytes` bytes of the value, least significant first, as the parameter block
// expects: 300 in two bytes becomes 0x2C 0x01.
void appendInt(QByteArray &buffer, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        buffer.append(char((value >> (8 * i)) & 0xff));
}

// Reads the service's output until it has none left: errors of the action arrive here.
void waitUntilDone(IService *service, ThrowStatusWrapper &status)
{
    const unsigned char request[] = {isc_info_svc_line};
    unsigned char answer[1024];
    for (;;) {
        service->query(&status, 0, nullptr, sizeof request, request, sizeof answer, answer);
        if (answer[0] != isc_info_svc_line)
            return;
        // The length follows the item code, low byte first: 5 and 1 mean 261. The text itself is
        // dropped, and an empty line counts as the end.
        const int length = answer[1] | (answer[2] << 8);
        if (length == 0)
            return;
    }
}

} // namespace

FirebirdServices::FirebirdServices(const DatabaseLocation &location, QString user, QString password)
    : m_location(location)
    , m_user(std::move(user))
    , m_password(std::move(password))
{
}

void FirebirdServices::shutdownWhenUnused(const QString &filePath) const
{
    runProperties(filePath, isc_spb_prp_shutdown_mode, isc_spb_prp_sm_full, true);
}

void FirebirdServices::bringOnline(const QString &filePath) const
{
    runProperties(filePath, isc_spb_prp_online_mode, isc_spb_prp_sm_normal, false);
}

void FirebirdServices::runProperties(const QString &filePath, unsigned char modeTag, unsigned char mode, bool noWait) const
{
    QByteArray start;
    start.append(char(isc_action_svc_properties));
    const QByteArray name = filePath.toUtf8();
    start.append(char(isc_spb_dbname));
    // The length counts UTF-8 bytes, not characters, so a letter outside ASCII adds more than one.
    // It must fit the two-byte field.
    appendInt(start, quint32(name.size()), 2);
    start.append(name);
    start.append(char(modeTag));
    start.append(char(mode));
    // The time-out of zero seconds is what makes the shutdown fail at once instead of waiting for
    // attachments to close.
    if (noWait) {
        start.append(char(isc_spb_prp_attachments_shutdown));
        appendInt(start, 0, 4);
    }

    ThrowStatusWrapper status(FirebirdEnvironment::master()->getStatus());
    IProvider *provider = FirebirdEnvironment::master()->getDispatcher();
    // Both pointers start as null so that cleanUp can run after a failure at any step and release
    // just what was obtained.
    IXpbBuilder *attach = nullptr;
    IService *service = nullptr;
    const auto cleanUp = [&] {
        if (service)
            service->release();
        if (attach)
            attach->dispose();
        provider->release();
        status.dispose();
    };
    try {
        fbCall(status, [&] {
            attach = FirebirdEnvironment::util()->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            // An empty user or password is left out of the block rather than sent as an empty
            // string.
            if (!m_user.isEmpty())
                attach->insertString(&status, isc_spb_user_name, m_user.toUtf8().constData());
            if (!m_password.isEmpty())
                attach->insertString(&status, isc_spb_password, m_password.toUtf8().constData());
            const QByteArray manager = m_location.serviceManager().toUtf8();
            service = provider->attachServiceManager(&status, manager.constData(), attach->getBufferLength(&status),
                                                     attach->getBuffer(&status));
            service->start(&status, unsigned(start.size()), reinterpret_cast<const unsigned char *>(start.constData()));
            waitUntilDone(service, status);
            service->detach(&status);
            // A successful detach also gives up the interface; without the null, cleanUp would
            // release it a second time.
            service = nullptr;
        });
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}
