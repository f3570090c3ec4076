/*
 * Takes a file's fingerprint from stat(); when that fails, the default value with exists false is
 * returned.
 */
#include "stock/FileFingerprint.h"

#include <QFile>

#include <sys/stat.h>

FileFingerprint FileFingerprint::of(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, std::uint64_t(info.st_ino), std::int64_t(info.st_size),
            std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
