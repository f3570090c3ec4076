#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

// Whole-file steps of a replacement: every failure raises AppError naming the file.
namespace FileOnDisk {

using Progress = std::function<bool(qint64 done, qint64 total)>; // false stops (AbortError)

// Flushes the file's buffers and waits until the system has written them.
void sync(QFile &file);
// Renames over an existing target in one step.
void replace(const QString &from, const QString &to);
// Copies `from` into the new file `to` in blocks and reads the copy back: it must equal what was read.
void copyChecked(const QString &from, const QString &to, qint64 blockSize, const Progress &progress = {});
QByteArray sha256Of(const QString &path);
// Gives `path` the owner, group and mode of `model`: a database server running as its own user must
// be able to write a file this process made in its place.
void matchOwnerAndMode(const QString &model, const QString &path);

} // namespace FileOnDisk
