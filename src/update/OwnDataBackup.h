#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Before the program is replaced, the own data (every ".xml" and ".cds" file of the own-data folder)
// goes into "backup" yyyyMMdd "_" hhmmss ".zip" in that folder. The archive is written beside under a
// temporary name and renamed when complete. Throws AppError with the cause.
namespace OwnDataBackup {

QString fileNameFor(const QDateTime &when);
// Returns the archive's path.
QString write(const QString &ownDataDir, const QDateTime &when = QDateTime::currentDateTime());
// A zip archive of the given files under their own names, written whole or not at all.
void writeZip(const QString &archivePath, const QStringList &files);

} // namespace OwnDataBackup
