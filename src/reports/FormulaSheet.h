#pragma once

#include "dataset/DatasetContent.h"
#include "reports/FormulaSheetInput.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class FormatSettings;
class ReportTemplate;
class Report;

// The data of the formula sheet and label: the working table "Delovna" (one row per line, every
// value cut to its field's width), the mix groups "Skupine", the report variables and the named texts.
class FormulaSheet
{
public:
    FormulaSheet(const FormulaSheetInput &input, const FormatSettings &formats);

    // The variable names templates rely on, spelled as they always were.
    static const QStringList &variableNames();

    // `empty` gives the fields and widths (the installation's Delovna.xml); its rows are dropped.
    DatasetContent workingTable(const DatasetContent &empty) const;
    DatasetContent groupTable() const;
    QList<QPair<QString, QVariant>> variables() const;
    // Object name and text; a template without an object of that name skips it.
    QList<QPair<QString, QString>> namedTexts() const;

    // Binds both tables, sets every variable and the named texts the template has.
    void fill(Report &report, const DatasetContent &emptyWorkingTable) const;

    QString title() const; // NASLOV

private:
    QString fixed(double value, int decimals) const;
    QString shortest(double value) const;

    const FormulaSheetInput &m_input;
    const FormatSettings &m_formats;
};
