/*
 * Writes flat zip archives from memory or from disk and unpacks them again under names the
 * caller's filter chooses. Both writers reduce their input to a list of names with functions that
 * open the data, and one shared routine turns that list into an archive. Unpacking runs in three
 * passes: names and declared sizes are checked, then the accepted entries are read into memory,
 * then the files are written. Handles from libzip sit in owning pointers, so an exception from a
 * failed step also releases them.
 */
#include "zip/ZipArchive.h"

#include "core/error/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <functional>
#include <memory>

namespace {

QString zipMessage(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString archiveError(zip_t *archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// Discarding closes the archive without writing changes, so an exception while one is being built
// leaves the file on disk as it was.
struct ArchiveCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

ArchivePtr openArchive(const QString &archivePath, int flags)
{
    int code = 0;
    ArchivePtr archive(zip_open(QFile::encodeName(archivePath).constData(), flags, &code));
    if (!archive) {
        // With no archive to ask, the cause comes from the code alone; the text is copied before
        // zip_error_fini frees what it may point to.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = zipMessage(&error);
        zip_error_fini(&error);
        throw AppError(QStringLiteral("%1: %2").arg(archivePath, message));
    }
    return archive;
}

struct EntryCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// Accepts a bare file name: "a.txt" and "a..b" pass, while "../a.txt", "C:a.txt" and ".." do not.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && name != QLatin1String("..");
}

// Unpacks one entry into memory. `total` is carried by the caller from entry to entry, so the
// overall limit covers the whole extraction.
QByteArray readEntry(zip_t *archive, zip_uint64_t index, const QString &name, const ArchiveLimits &limits,
                     qint64 &total)
{
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        throw AppError(QStringLiteral("%1: %2").arg(name, archiveError(archive)));
    QByteArray data;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0)
            throw AppError(QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(zip_file_strerror(file.get()))));
        if (read == 0)
            break;
        // The sizes in the directory may lie: count what really comes out.
        total += read;
        // Tested before the append, so `data` does not grow past the entry limit; a size equal to
        // a limit still passes.
        if (data.size() + read > limits.entryBytes || total > limits.totalBytes)
            throw AppError(QStringLiteral("%1: the archive unpacks to more than allowed").arg(name));
        data.append(buffer, qsizetype(read));
    }
    return data;
}

// An entry of an archive being written: its name and how libzip gets its data.
struct EntrySource
{
    QString name;
    std::function<zip_source_t *(zip_t *)> open;
};

// libzip writes no file for an archive without entries: an empty archive is its end record alone.
void writeEmpty(const QString &archivePath)
{
    const QByteArray endOfCentralDirectory = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    QSaveFile file(archivePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(endOfCentralDirectory) != endOfCentralDirectory.size()
        || !file.commit())
        throw AppError(QStringLiteral("%1: %2").arg(archivePath, file.errorString()));
}

void writeArchive(const QString &archivePath, const std::vector<EntrySource> &entries)
{
    if (entries.empty()) {
        writeEmpty(archivePath);
        return;
    }
    ArchivePtr archive = openArchive(archivePath, ZIP_CREATE | ZIP_TRUNCATE);
    for (const EntrySource &entry : entries) {
        zip_source_t *source = entry.open(archive.get());
        if (!source)
            throw AppError(QStringLiteral("%1: %2: %3").arg(archivePath, entry.name, archiveError(archive.get())));
        const QByteArray name = entry.name.toUtf8();
        // A repeated name replaces the earlier entry. The archive owns the source once the call
        // succeeds; after a failure it is still ours and must be freed here.
        if (zip_file_add(archive.get(), name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            throw AppError(QStringLiteral("%1: %2: %3").arg(archivePath, entry.name, archiveError(archive.get())));
        }
    }
    // libzip writes a temporary file and renames it over the archive only when all went well.
    if (zip_close(archive.get()) != 0)
        throw AppError(QStringLiteral("%1: %2").arg(archivePath, archiveError(archive.get())));
    // A successful zip_close has already freed the handle, so the pointer must let go or its
    // deleter would free it again. After a failed close the handle stays valid for the message and
    // the deleter.
    archive.release();
}

} // namespace

void ZipArchive::write(const QString &archivePath, const std::vector<std::pair<QString, QByteArray>> &entries)
{
    std::vector<EntrySource> sources;
    for (const auto &entry : entries) {
        // The data outlives the source: the archive reads it when it is closed.
        const QByteArray &data = entry.second;
        sources.push_back({entry.first, [&data](zip_t *archive) {
                               return zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
                           }});
    }
    writeArchive(archivePath, sources);
}

void ZipArchive::writeFiles(const QString &archivePath, const QStringList &files)
{
    std::vector<EntrySource> sources;
    for (const QString &file : files)
        sources.push_back({QFileInfo(file).fileName(), [path = QFile::encodeName(file)](zip_t *archive) {
                               // Start 0 and length -1 take the whole file; the path is captured
                               // by value because the source is opened after this loop.
                               return zip_source_file(archive, path.constData(), 0, -1);
                           }});
    writeArchive(archivePath, sources);
}

QStringList ZipArchive::extract(const QString &archivePath, const QString &folder, const NameFilter &filter,
                                const ArchiveLimits &limits)
{
    ArchivePtr archive = openArchive(archivePath, ZIP_RDONLY | ZIP_CHECKCONS);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::pair<zip_uint64_t, QString>> taken;
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            throw AppError(QStringLiteral("%1: %2").arg(archivePath, archiveError(archive.get())));
        const QString name = QString::fromUtf8(stat.name);
        // Checked before the filter runs, so one such name refuses the archive even if the filter
        // would skip that entry.
        if (!isPlainName(name))
            throw AppError(QStringLiteral("%1: the entry \"%2\" is not a plain file name").arg(archivePath, name));
        const QString target = filter(name);
        if (target.isEmpty())
            continue;
        // Compared after the filter, as two different entry names can map to one target and the
        // second file would replace the first.
        for (const auto &[index, known] : taken) {
            if (known == target)
                throw AppError(QStringLiteral("%1: \"%2\" is in the archive twice").arg(archivePath, target));
        }
        // An early refusal from the declared sizes, before anything is unpacked; entries without a
        // declared size are left to the count in readEntry.
        if (stat.valid & ZIP_STAT_SIZE) {
            declared += qint64(stat.size);
            if (qint64(stat.size) > limits.entryBytes || declared > limits.totalBytes)
                throw AppError(QStringLiteral("%1: the archive unpacks to more than allowed").arg(archivePath));
        }
        taken.emplace_back(zip_uint64_t(i), target);
    }
    // Everything is read and checked before the first file is written.
    std::vector<QByteArray> contents;
    qint64 total = 0;
    for (const auto &[index, target] : taken)
        contents.push_back(readEntry(archive.get(), index, target, limits, total));
    QStringList names;
    for (size_t i = 0; i < taken.size(); ++i) {
        QSaveFile file(QDir(folder).filePath(taken[i].second));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents[i]) != contents[i].size() || !file.commit())
            throw AppError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        names << taken[i].second;
    }
    return names;
}
