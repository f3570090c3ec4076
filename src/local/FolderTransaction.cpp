/*
 * Replaces a set of files through a staging folder, a journal and renames. `commit` first lets
 * `recover` settle an earlier run, then stages the new contents and writes the journal that names
 * them. From there `commit` and `recover` share the same two steps, moving the staged files and
 * cleaning up, so an interrupted move can be repeated from the journal.
 */
#include "local/FolderTransaction.h"

#include "core/error/AppError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString JournalName = QStringLiteral(".replace.journal");
const QString StagingPrefix = QStringLiteral(".staging-");

void writeSynced(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    // Without the fallback QSaveFile fails where it cannot create its temporary file, instead of
    // writing over the target directly, which could leave it half written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw AppError(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

// Renames reach the disk only when the folder itself is synced.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    // Syncing the folder is best effort: one that cannot be opened is passed over without an
    // error.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A staged file that is gone was moved already by an earlier, interrupted run.
void moveStaged(const QString &folder, const QString &staging, const QStringList &names)
{
    const QDir dir(folder);
    for (const QString &name : names) {
        if (name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
            continue; // never a name this class wrote
        const QString from = QDir(staging).filePath(name);
        if (!QFile::exists(from))
            continue;
        // The staging folder lies inside the target folder, so the rename normally stays on one
        // file system and swaps the target in one step.
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(dir.filePath(name)).constData()) != 0)
            throw AppError(QStringLiteral("%1: %2").arg(dir.filePath(name), QString::fromLocal8Bit(std::strerror(errno))));
    }
    // The renames must be on disk before `finish` removes the journal, which is the only record of
    // what is still to be moved.
    syncFolder(folder);
}

void finish(const QString &folder, const QString &staging)
{
    // Call this only after all moves: once the journal is gone, `recover` treats remaining staging
    // as abandoned and deletes it.
    QFile::remove(QDir(folder).filePath(JournalName));
    syncFolder(folder);
    QDir(staging).removeRecursively();
}

} // namespace

FolderTransaction::FolderTransaction(const QString &folder)
    : m_folder(folder)
{
}

void FolderTransaction::put(const QString &name, const QByteArray &content)
{
    // Contents are only collected in memory; a name put twice keeps the later content.
    m_files[name] = content;
}

void FolderTransaction::commit()
{
    if (m_files.empty())
        return;
    // Must run before the new staging folder exists, since it deletes all staging folders. It also
    // puts older pending files in place before newer ones replace them.
    recover(m_folder);
    const QDir dir(m_folder);
    const QString stagingName = StagingPrefix + QUuid::createUuid().toString(QUuid::Id128);
    const QString staging = dir.filePath(stagingName);
    if (!dir.mkpath(stagingName))
        throw AppError(QStringLiteral("%1: cannot be created").arg(staging));
    QStringList names;
    try {
        for (const auto &[name, content] : m_files) {
            writeSynced(QDir(staging).filePath(name), content);
            names << name;
        }
        // The staged names are synced before the journal is written, so that the journal does not
        // point to files the disk has yet to record.
        syncFolder(staging);
        // The first line names the staging folder and each further line one file, which is the
        // layout `recover` reads.
        writeSynced(dir.filePath(JournalName), (stagingName + QLatin1Char('\n') + names.join(QLatin1Char('\n'))).toUtf8());
    } catch (...) {
        // Only failures up to the journal are undone. If a later move fails, staging and journal
        // stay for `recover` to finish.
        QDir(staging).removeRecursively();
        throw;
    }
    moveStaged(m_folder, staging, names);
    finish(m_folder, staging);
}

void FolderTransaction::recover(const QString &folder)
{
    const QDir dir(folder);
    QFile journal(dir.filePath(JournalName));
    QString pending;
    if (journal.open(QIODevice::ReadOnly)) {
        QStringList lines = QString::fromUtf8(journal.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        journal.close();
        // Nothing is moved unless the first line is a plain staging name within this folder; the
        // journal is removed in either case.
        if (!lines.isEmpty() && lines.front().startsWith(StagingPrefix) && !lines.front().contains(QLatin1Char('/'))) {
            pending = lines.takeFirst();
            moveStaged(folder, dir.filePath(pending), lines);
        }
        finish(folder, dir.filePath(pending.isEmpty() ? StagingPrefix : pending));
    }
    // Staging without a journal belongs to a replacement that never reached its point of no return.
    for (const QString &stale : dir.entryList({StagingPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(stale)).removeRecursively();
}
