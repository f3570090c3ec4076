#pragma once

#include "dataset/DatasetContent.h"

#include <QDateTime>

#include <vector>

// The formulas of an archive as rows of the own files: headers renumbered from `firstRecept` in
// file order, each line following its own header. Headers of the earlier form (recognised by
// BOSNOVNA_OPIS) are mapped column by column; lines of no header in the archive are left out, since
// under their old number they would join some other formula.
class ArchivedFormulas
{
public:
    ArchivedFormulas(const DatasetContent &headers, const DatasetContent &lines, int firstRecept, const QDateTime &now);

    const std::vector<QVector<QVariant>> &headerRows() const { return m_headers; }
    const std::vector<QVector<QVariant>> &lineRows() const { return m_lines; }

private:
    std::vector<QVector<QVariant>> m_headers;
    std::vector<QVector<QVariant>> m_lines;
};
