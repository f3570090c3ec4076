#pragma once

#include <QString>

#include <cstdint>

// What tells one version of a file from another without reading it: the inode (a save renames a new
// file into place), the size and the modification time to the nanosecond.
struct FileFingerprint
{
    bool exists = false;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    static FileFingerprint of(const QString &path);
    bool operator==(const FileFingerprint &other) const = default;
};
