#pragma once

#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

#include <QHash>

class FormatSettings;

// Fills the references of a template's texts from the program's data: variables, the current row of
// each table, number and date formats. check() finds every reference the data cannot fill before any
// page is laid out, so a bad template fails whole.
class ReferenceResolver
{
public:
    ReferenceResolver(const ReportTemplate &report, const ReportData &data, const FormatSettings &formats);

    // Throws ReportError for a table, field or variable that the data lacks.
    void check() const;

    int rowCount(const QString &table) const;
    void setCurrentRow(const QString &table, int row);
    // Variables and fields filled in; page numbers stay pieces of their own.
    QVector<TextPiece> resolve(const TextTemplate &text, const ReportObject *object) const;
    QString resolveText(const TextTemplate &text, const ReportObject *object) const;

private:
    QString fieldText(const TextPiece &piece, const ReportObject *object) const;
    QString variableText(const TextPiece &piece, const ReportObject *object) const;
    void checkText(const TextTemplate &text, int line) const;

    const ReportTemplate &m_report;
    const ReportData &m_data;
    const FormatSettings &m_formats;
    QHash<QString, int> m_rows; // lower-case table name -> current row
};
