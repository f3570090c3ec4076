/*
 * Carries out the disk steps for putting a new file in an old one's place: copying with a check,
 * hashing, forcing data to disk, renaming and matching ownership. copyChecked writes and hashes
 * the blocks in one pass, calls sync, then lets sha256Of read the target again and compares the
 * two digests. Failures pass through fileError, which puts the path in front of the reason; a stop
 * asked for by the progress callback raises AbortError instead.
 */
#include "update/FileOnDisk.h"

#include "core/error/AppError.h"

#include <QCryptographicHash>
#include <QFile>

#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

AppError fileError(const QString &path, const QString &reason)
{
    return AppError(QStringLiteral("%1: %2").arg(path, reason));
}

} // namespace

namespace FileOnDisk {

void sync(QFile &file)
{
    // The order matters: flush hands Qt's own buffer to the system, and fsync can force out just
    // what the system already has.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        throw fileError(file.fileName(), file.errorString());
}

void replace(const QString &from, const QString &to)
{
    std::error_code error;
    // The error_code overload keeps a failure from leaving as filesystem_error. A rename works
    // within one file system, so both paths must lie on the same one.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    if (error)
        throw fileError(to, QString::fromStdString(error.message()));
}

QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(path, file.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        throw fileError(path, file.errorString());
    return hash.result();
}

void copyChecked(const QString &from, const QString &to, qint64 blockSize, const Progress &progress)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw fileError(from, source.errorString());
    QFile target(to);
    // NewOnly makes the open fail when `to` already exists, so an existing file is never
    // overwritten here.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw fileError(to, target.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(blockSize, Qt::Uninitialized);
    const qint64 total = source.size();
    qint64 done = 0;
    // Ten bytes with a block size of 4 are read as 4, 4 and 2, with progress at 4, 8 and 10; the
    // next read gives 0 and ends the loop.
    for (;;) {
        const qint64 read = source.read(block.data(), blockSize);
        if (read < 0)
            throw fileError(from, source.errorString());
        if (read == 0)
            break;
        hash.addData(QByteArrayView(block.constData(), read));
        if (target.write(block.constData(), read) != read)
            throw fileError(to, target.errorString());
        done += read;
        if (progress && !progress(done, total))
            throw AbortError();
    }
    sync(target);
    target.close();
    if (sha256Of(to) != hash.result())
        throw fileError(to, QStringLiteral("the copy differs from the original"));
}

void matchOwnerAndMode(const QString &model, const QString &path)
{
    struct stat modelStatus = {}, pathStatus = {};
    const QByteArray modelName = QFile::encodeName(model), pathName = QFile::encodeName(path);
    if (::stat(modelName.constData(), &modelStatus) != 0 || ::stat(pathName.constData(), &pathStatus) != 0)
        throw fileError(path, QStringLiteral("its owner cannot be read"));
    // Changing an owner usually needs privileges, so chown is skipped when user and group already
    // agree.
    if ((modelStatus.st_uid != pathStatus.st_uid || modelStatus.st_gid != pathStatus.st_gid)
        && ::chown(pathName.constData(), modelStatus.st_uid, modelStatus.st_gid) != 0)
        throw fileError(path, QStringLiteral("it cannot be given the owner of %1").arg(model));
    // This comes after chown, which may clear the set-user and set-group bits. The mask drops the
    // file type: 0100640 becomes 0640.
    if (::chmod(pathName.constData(), modelStatus.st_mode & 07777) != 0)
        throw fileError(path, QStringLiteral("it cannot be given the access rights of %1").arg(model));
}

} // namespace FileOnDisk
