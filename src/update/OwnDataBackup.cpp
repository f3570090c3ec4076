/*
 * Packs the .xml and .cds files lying directly in one folder into a time-stamped zip in that same
 * folder.
 */
#include "update/OwnDataBackup.h"

#include "zip/ZipArchive.h"

#include <QDir>

namespace OwnDataBackup {

QString fileNameFor(const QDateTime &when)
{
    return QStringLiteral("backup") + when.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".zip");
}

QString write(const QString &ownDataDir, const QDateTime &when)
{
    const QDir dir(ownDataDir);
    QStringList files;
    for (const QString &name :
         dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.cds")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        files.append(dir.filePath(name));
    // Earlier backups end in .zip, which neither name filter matches, so they are not packed
    // again.
    const QString archive = dir.filePath(fileNameFor(when));
    ZipArchive::writeFiles(archive, files);
    return archive;
}

} // namespace OwnDataBackup
