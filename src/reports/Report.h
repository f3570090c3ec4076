#pragma once

#include "reports/LaidOutPage.h"
#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

#include <QString>

class QPagedPaintDevice;
class QPrinter;

// A template with the program's data: what the program changes before printing, then the pages as
// a printer, a PDF file or the preview gets them. Every step that can fail throws ReportError before
// anything is printed.
class Report
{
public:
    explicit Report(ReportTemplate report);
    // Loads the template file (ReportError when it cannot be read or is not a valid template).
    static Report fromFile(const QString &path);

    ReportTemplate &layout() { return m_template; }
    const ReportTemplate &layout() const { return m_template; }
    ReportData &data() { return m_data; }
    const ReportData &data() const { return m_data; }

    // Checks the references against the data and lays the pages out in the device's fonts.
    QVector<LaidOutPage> pages(const QPaintDevice &metrics) const;
    // Gives the device the template's page size and margins and paints every page on it.
    void print(QPagedPaintDevice &device) const;
    // Paints on a printer as the preview or the print dialog set it up.
    void paintOn(QPrinter &printer) const;
    // Writes the whole PDF to a new file and then puts it in place of `path`.
    void writePdf(const QString &path) const;

private:
    void paintPages(QPagedPaintDevice &device) const;

    ReportTemplate m_template;
    ReportData m_data;
};
