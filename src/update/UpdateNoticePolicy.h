#pragma once

#include <QDate>
#include <QString>

// When the start-up check asks the update server, and when its answer is worth a notice.
namespace UpdateNoticePolicy {

// CheckNewVersion: 0 never, 1 daily, 2 weekly, 3 monthly, 4 twice a year; anything else never.
int intervalDays(int checkNewVersion);
// LastCheckDate's day numbers count whole days from 30 December 1899.
qint64 dayNumber(const QDate &date);
// Due when more than the interval has passed since the last check; a last check in the future (a
// clock set back, a copied profile) counts as due too, so the check cannot be silenced for years.
bool isDue(int checkNewVersion, qint64 lastCheckDay, qint64 today);
// A notice unless the operator skipped exactly these versions.
bool shouldNotify(const QString &announcedApp, const QString &announcedDb, const QString &skipApp, const QString &skipDb);

} // namespace UpdateNoticePolicy
