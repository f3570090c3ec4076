#pragma once

#include "reports/Report.h"

#include <QString>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QModelIndex;

// A list printed through the engine: either the rows and columns a grid shows, laid out as a table
// with the grid's captions, or a named template of the report folder given the list's records and
// the company's texts.
class ListReport
{
public:
    // The table a list's template reads when the screen names no other.
    static inline const QString DefaultTableName = QStringLiteral("Tabela");

    struct Column
    {
        int modelColumn;
        int pixels; // its width on screen; the printout keeps the proportions
    };

    // A cell's text as the grid shows it.
    using CellText = std::function<QString(const QModelIndex &cell)>;

    // The model's rows in its order, the columns in the order given, each cell as `cellText` gives it
    // (by default as the model displays it); captions from the model's header and the alignment from
    // its first row. Wide lists turn to landscape and are narrowed to fit the page.
    static Report ofGrid(const QString &name, const QString &title, const QAbstractItemModel &rows,
                         const QVector<Column> &columns, const CellText &cellText = {});

    // Sets the company texts the template has (`cNaziv1`, `cUlica`, ... from the database parameters
    // of the user's company, `cReferent` the user's full name); others are skipped.
    static void fillCompanyTexts(ReportTemplate &report, const std::function<QString(const QString &key)> &companyParameter,
                                 const QString &userFullName);
};
