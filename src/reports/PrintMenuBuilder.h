#pragma once

#include "reports/PrintMenuEntry.h"

#include <QStringList>
#include <QVector>

#include <functional>

// The templates the print menu offers: every *.fr3 file of the report folder except the excluded
// ones, matched without regard to case and sorted by file name (the file system's order is
// arbitrary), each with its caption; a caption beginning with "-" is a separator at that place.
class PrintMenuBuilder
{
public:
    using CaptionLookup = std::function<QString(const QString &fileName)>;

    // Files that are never offered here: the full sheet, the old label, the stock reports and the
    // own-formula list.
    static const QStringList &excludedFiles();

    static QVector<PrintMenuEntry> entries(const QString &reportDir, const CaptionLookup &caption);
};
