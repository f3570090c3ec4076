#pragma once

#include "zip/ZipArchive.h"

#include <QString>
#include <QStringList>

class OwnFormulaStore;

// Export, restore and addition of own data through zip archives. The three commands of the main
// window and the command-line tool both work through here.
class OwnDataArchive
{
public:
    explicit OwnDataArchive(OwnFormulaStore &store, const ArchiveLimits &limits = {});

    // False when there are no own formulas to export.
    bool canExport() const;
    // A fresh archive of the own-data files that exist; returns their names.
    QStringList exportTo(const QString &archivePath) const;

    enum class RestoreResult { Restored, WrongVersion };
    // Replaces the own-data files by those of the archive, all of them together, once each one has
    // been read whole. Files the archive lacks stay. Throws AppError, changing nothing.
    RestoreResult restore(const QString &archivePath);

    struct Addition
    {
        int headers = 0;
        int lines = 0;
        bool hasLineFile = false;
    };
    // Appends the archive's formulas under new numbers, each with its own lines, in one save.
    // Throws AppError, changing nothing.
    Addition add(const QString &archivePath);

private:
    QStringList unpack(const QString &archivePath, const QString &folder) const;

    OwnFormulaStore &m_store;
    ArchiveLimits m_limits;
};
