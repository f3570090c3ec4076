#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Before the program is replaced, the own data (every ".xml" and ".cds" file of the own-data folder)
// goes into "backup" yyyyMMdd "_" hhmmss ".zip" in that folder, written whole or not at all. Throws
// AppError with the cause.
namespace OwnDataBackup {

QString fileNameFor(const QDateTime &when);
// Returns the archive's path.
QString write(const QString &ownDataDir, const QDateTime &when = QDateTime::currentDateTime());

} // namespace OwnDataBackup
