#pragma once

#include <QString>

#include <functional>

// The downloaded "baza51.zip": it must hold exactly one entry, the database file under its own name
// (any case), with no folder, drive or "..". Its content is extracted with the archive's CRC checked.
// Every refusal raises AppError with a sentence for the log.
class DatabaseArchive
{
public:
    using Progress = std::function<bool(qint64 done, qint64 total)>; // false stops

    DatabaseArchive(QString archivePath, QString databaseFileName);

    // Checks the entry list and that `availableBytes` can take the extracted file; returns its size.
    qint64 check(qint64 availableBytes) const;
    // Writes the entry to `targetPath` (created new), checked against its size and CRC.
    void extractTo(const QString &targetPath, const Progress &progress = {}) const;

    static QString fileName() { return QStringLiteral("baza51.zip"); }

private:
    QString m_archivePath;
    QString m_databaseFileName;
};
