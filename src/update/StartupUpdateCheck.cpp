/*
 * Decides at program start whether to ask for updates and whether to show a notice. The interval
 * is tested first, then the day is recorded, the question is asked and the operator's skipped
 * versions are compared. The settings carry the state from one start to the next.
 */
#include "update/StartupUpdateCheck.h"

#include "update/UpdateCheck.h"
#include "update/UpdateNoticePolicy.h"

#include "core/settings/UserSettings.h"

namespace {

const QString section = QStringLiteral("Nastavitve");

} // namespace

StartupUpdateCheck::StartupUpdateCheck(UserSettings &settings, UpdateCheck &check)
    : m_settings(settings)
    , m_check(check)
{
}

StartupUpdateCheck::Outcome StartupUpdateCheck::run(const QString &programVersion, int databaseMajor, int databaseMinor,
                                                    const QDate &today)
{
    const qint64 day = UpdateNoticePolicy::dayNumber(today);
    if (!UpdateNoticePolicy::isDue(m_settings.readInteger(section, QStringLiteral("CheckNewVersion"), 2),
                                   m_settings.readInteger(section, QStringLiteral("LastCheckDate"), 0), day))
        return NotDue;
    m_settings.writeInteger(section, QStringLiteral("LastCheckDate"), int(day));
    m_check.setTimeouts(timeLimitSeconds, timeLimitSeconds);
    // The question captures the arguments by reference, so a runner must finish it before
    // returning.
    const std::function<int()> question = [&] { return m_check.TestForUpdate(programVersion, databaseMajor, databaseMinor); };
    const int result = m_runner ? m_runner(question) : question();
    // A negative result means no answer and zero nothing new; the announced versions are read only
    // for a positive one.
    if (result < 0)
        return Unreachable;
    if (result == 0)
        return NothingNew;
    if (!UpdateNoticePolicy::shouldNotify(m_check.FAppVersionNew(), m_check.FDBVersionNew(),
                                          m_settings.readString(section, QStringLiteral("SkipVerApp"), QString()),
                                          m_settings.readString(section, QStringLiteral("SkipVerDB"), QString())))
        return AlreadySkipped;
    return Notify;
}

void StartupUpdateCheck::skipAnnounced()
{
    // Stores the versions that m_check holds from its last question, so run has to come first.
    m_settings.writeString(section, QStringLiteral("SkipVerApp"), m_check.FAppVersionNew());
    m_settings.writeString(section, QStringLiteral("SkipVerDB"), m_check.FDBVersionNew());
}
