/*
 * Sends an export down one of two paths, both of which fill a temporary file and put it in the
 * target's place as the last step. Text and HTML go through a QSaveFile, the workbook through a
 * partial file managed here. A stop asked for by the progress callback leaves as AbortError, while
 * open, commit and workbook failures become an AppError naming the target.
 */
#include "export/TableExport.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "export/TableWriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

[[noreturn]] void failed(const QString &path, const QString &reason)
{
    throw AppError(GetTextDef(QStringLiteral("MsgExportFailed"), QStringLiteral("Export to %1 failed: %2"))
                       .arg(QDir::toNativeSeparators(path), reason));
}

void writeThroughDevice(const QAbstractItemModel &model, const QString &path, ExportFormat format,
                        const TableExport::Progress &progress)
{
    // If a writer throws, the destructor drops the uncommitted data and an existing target stays
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failed(path, file.errorString());
    if (format == ExportFormat::Html)
        TableWriters::html(model, file, progress);
    else
        TableWriters::text(model, file, progress);
    // The writers do not check their writes; QSaveFile remembers a failed one and commit() then
    // returns false, so a full disk surfaces here.
    if (!file.commit())
        failed(path, file.errorString());
}

// The library writes the workbook by name: a hidden name beside the target, renamed over it when whole.
void writeWorkbook(const QAbstractItemModel &model, const QString &path, const TableExport::Progress &progress)
{
    const QFileInfo target(path);
    // Same directory, so the rename stays within one file system; the fresh UUID keeps two exports
    // to one target from sharing a partial file.
    const QString partial = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    try {
        TableWriters::xlsx(model, partial, progress);
    } catch (const AbortError &) {
        // Passed on unchanged, so the caller can tell a stop from a failure.
        QFile::remove(partial);
        throw;
    } catch (const AppError &error) {
        QFile::remove(partial);
        failed(path, error.message());
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        QFile::remove(partial);
        failed(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
}

} // namespace

namespace TableWriters {

void reportRow(const TableExport::Progress &progress, int rowsDone, int rowCount)
{
    // Without a callback the export simply goes on.
    if (progress && !progress(rowsDone, rowCount))
        throw AbortError();
}

} // namespace TableWriters

namespace TableExport {

void write(const QAbstractItemModel &model, const QString &path, ExportFormat format, const Progress &progress)
{
    if (format == ExportFormat::Xlsx)
        writeWorkbook(model, path, progress);
    else
        writeThroughDevice(model, path, format, progress);
}

} // namespace TableExport
