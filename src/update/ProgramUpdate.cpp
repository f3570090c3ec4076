/*
 * Replaces installed program files with signed downloads and undoes the swap when a rename fails.
 * A run reads the list, verifies the signatures, fetches each file beside its target, compares
 * size and digest, and only then swaps. Errors on the way are caught, logged and returned as
 * false. The names of the replaced files go into a list in the installation folder, which a later
 * call of the static cleanup reads.
 */
#include "update/ProgramUpdate.h"

#include "update/FileDownloader.h"
#include "update/FileOnDisk.h"
#include "update/ProgramFileList.h"
#include "update/SignatureCheck.h"
#include "update/UpdateLog.h"

#include "core/error/AppError.h"
#include "core/settings/IniFile.h"
#include "core/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString keptListName = QStringLiteral("update-kept.txt");

QString downloadNameOf(const QString &path)
{
    return path + QStringLiteral(".download");
}

QString keptNameOf(const QString &path)
{
    return path + QStringLiteral(".old");
}

// Puts the fetched files in place; when one rename fails, those already swapped go back.
QStringList swapIntoPlace(const QStringList &targets)
{
    // The two lists differ: kept holds the .old paths of files that existed before, swapped holds
    // the targets that a rollback must visit, new ones included.
    QStringList kept;
    QStringList swapped;
    try {
        for (const QString &target : targets) {
            if (QFile::exists(target)) {
                // The fetched file takes over the permissions of the one it replaces, such as the
                // right to execute, before it gets the final name.
                QFile::setPermissions(downloadNameOf(target), QFile::permissions(target));
                // A copy left by an earlier update would otherwise occupy the name needed for this
                // one.
                QFile::remove(keptNameOf(target));
                FileOnDisk::replace(target, keptNameOf(target));
                kept.append(keptNameOf(target));
            }
            // Entered before the rename: if that rename fails, the old file has already been moved
            // away and the rollback has to bring it back.
            swapped.append(target);
            FileOnDisk::replace(downloadNameOf(target), target);
        }
    } catch (...) {
        for (const QString &target : swapped) {
            // A target without a kept copy had no predecessor, so removing it restores the earlier
            // state.
            if (QFile::exists(keptNameOf(target)))
                FileOnDisk::replace(keptNameOf(target), target);
            else
                QFile::remove(target);
        }
        throw;
    }
    return kept;
}

void writeKeptList(const QString &installDir, const QStringList &kept)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write does not
    // leave half a list. The paths are separated by line feeds, as removeKeptFiles expects.
    QSaveFile list(QDir(installDir).filePath(keptListName));
    if (!list.open(QIODevice::WriteOnly) || list.write(kept.join(QLatin1Char('\n')).toUtf8()) < 0 || !list.commit())
        throw AppError(QStringLiteral("%1 cannot be written: %2").arg(list.fileName(), list.errorString()));
}

} // namespace

ProgramUpdate::ProgramUpdate(UpdateServerAddress server, QString installDir, UpdateLog &log)
    : m_server(std::move(server))
    , m_installDir(std::move(installDir))
    , m_log(log)
{
}

void ProgramUpdate::setTimeouts(int connectSeconds, int stallSeconds)
{
    m_connectSeconds = connectSeconds;
    m_stallSeconds = stallSeconds;
}

void ProgramUpdate::fail(const QString &reason)
{
    m_log.add(QStringLiteral("---------"));
    m_log.add(reason);
    m_log.add(QStringLiteral("Upgrade not complete!"));
}

bool ProgramUpdate::run(const QString &descriptionPath, const QString &announced)
{
    const QDir install(m_installDir);
    QStringList targets;
    try {
        const QList<ProgramFile> files
            = ReadProgramFiles(IniFile::load(descriptionPath, CodePage::named(CodePage::defaultName())));
        if (files.isEmpty())
            throw AppError(QStringLiteral("The update lists no program file."));
        // The public key comes from the installation folder, not from the download. One entry that
        // does not verify refuses the whole update, before the first transfer.
        const SignatureCheck signatures(install.filePath(SignatureCheck::keyFileName()));
        for (const ProgramFile &file : files)
            if (!signatures.verify(file.statement(announced), file.signature))
                throw AppError(QStringLiteral("The signature of %1 does not match; the update is refused.").arg(file.name));

        FileDownloader downloader(m_server);
        downloader.setTimeouts(m_connectSeconds, m_stallSeconds);
        downloader.setProgress(m_progress);
        for (const ProgramFile &file : files) {
            const QString target = install.filePath(file.name);
            // Entered before the download starts, so the handler below also removes a file that
            // arrived only in part.
            targets.append(target);
            m_log.add(QStringLiteral("File transfer started (exe)"));
            const DownloadResult fetched = downloader.download(file.name, downloadNameOf(target));
            if (!fetched.ok)
                throw AppError(fetched.code == 404
                                   ? QStringLiteral("Error 404. File does not exists: ") + m_server.fileUrl(file.name)
                                   : QStringLiteral("Error %1: %2").arg(fetched.code).arg(fetched.message));
            // The size is compared first; the digest is computed only when it matches.
            if (QFile(downloadNameOf(target)).size() != file.size || FileOnDisk::sha256Of(downloadNameOf(target)) != file.sha256)
                throw AppError(QStringLiteral("%1 does not match its description; the update is refused.").arg(file.name));
            m_log.add(QStringLiteral("File was downloaded ") + file.name);
        }
        writeKeptList(m_installDir, swapIntoPlace(targets));
    } catch (const std::exception &error) {
        // Files not fetched yet or already renamed have no .download name any more; remove then
        // just returns false.
        for (const QString &target : targets)
            QFile::remove(downloadNameOf(target));
        fail(errorMessage(error));
        return false;
    }
    m_log.add(QStringLiteral("File transfered (exe)"));
    return true;
}

void ProgramUpdate::removeKeptFiles(const QString &installDir)
{
    QFile list(QDir(installDir).filePath(keptListName));
    // Without a list there is nothing to clean up, the normal case when no update preceded this
    // start.
    if (!list.open(QIODevice::ReadOnly))
        return;
    const QStringList kept = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    list.close();
    // The list is plain text on disk, so a path is deleted only if it ends in .old and lies in the
    // list's own folder.
    for (const QString &path : kept)
        if (path.endsWith(QStringLiteral(".old")) && QFileInfo(path).absolutePath() == QFileInfo(list.fileName()).absolutePath())
            QFile::remove(path);
    // The list goes last, so a cleanup cut short finds it again at the next start.
    list.remove();
}
