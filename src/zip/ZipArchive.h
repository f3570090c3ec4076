#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// How much an archive may unpack to; archives beyond it are refused before their data is trusted.
struct ArchiveLimits
{
    qint64 entryBytes = qint64(256) << 20;
    qint64 totalBytes = qint64(1) << 30;
};

// Zip archives of flat files (libzip). Reading is defensive: the archive decides nothing about where
// a file goes.
class ZipArchive
{
public:
    // A fresh archive with the entries under their plain names. It replaces an existing file only once it
    // is complete; without entries it is an empty archive. Throws AppError with the cause.
    static void write(const QString &archivePath, const std::vector<std::pair<QString, QByteArray>> &entries);
    // The same with files read from disk as they go in, each under its own file name.
    static void writeFiles(const QString &archivePath, const QStringList &files);

    // Maps an entry name to the name it is stored under, or an empty text to skip it.
    using NameFilter = std::function<QString(const QString &entryName)>;

    // Unpacks the entries that `filter` accepts into `folder`, under the accepted names, and returns
    // those names. Throws AppError, having written nothing it would keep, when an entry carries a
    // folder, an absolute path or "..", when two entries map to one name, when a size exceeds the
    // limits, or when an entry is damaged; the caller drops `folder` then.
    static QStringList extract(const QString &archivePath, const QString &folder, const NameFilter &filter,
                               const ArchiveLimits &limits = {});
};
