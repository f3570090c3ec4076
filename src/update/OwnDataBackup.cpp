#include "update/OwnDataBackup.h"

#include "update/FileOnDisk.h"

#include "core/error/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace OwnDataBackup {

QString fileNameFor(const QDateTime &when)
{
    return QStringLiteral("backup") + when.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".zip");
}

void writeZip(const QString &archivePath, const QStringList &files)
{
    const QString temporary = archivePath + QStringLiteral(".part");
    QFile::remove(temporary);
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive)
        throw AppError(QStringLiteral("%1 cannot be created.").arg(archivePath));
    for (const QString &file : files) {
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
        if (!source || zip_file_add(archive, QFileInfo(file).fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            const QString cause = QString::fromUtf8(zip_strerror(archive));
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw AppError(QStringLiteral("%1: %2").arg(file, cause));
        }
    }
    if (files.isEmpty()) {
        // libzip writes no file for an archive without entries; an empty archive is 22 bytes.
        zip_discard(archive);
        QFile empty(temporary);
        const QByteArray endOfCentralDirectory = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        if (!empty.open(QIODevice::WriteOnly) || empty.write(endOfCentralDirectory) != endOfCentralDirectory.size())
            throw AppError(QStringLiteral("%1 cannot be created.").arg(archivePath));
        empty.close();
    } else if (zip_close(archive) != 0) {
        const QString cause = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        QFile::remove(temporary);
        throw AppError(QStringLiteral("%1: %2").arg(archivePath, cause));
    }
    FileOnDisk::replace(temporary, archivePath);
}

QString write(const QString &ownDataDir, const QDateTime &when)
{
    const QDir dir(ownDataDir);
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.cds")}, QDir::Files,
                                             QDir::Name | QDir::IgnoreCase))
        files.append(dir.filePath(name));
    const QString archive = dir.filePath(fileNameFor(when));
    writeZip(archive, files);
    return archive;
}

} // namespace OwnDataBackup
