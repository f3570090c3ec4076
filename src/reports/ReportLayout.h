#pragma once

#include "reports/LaidOutPage.h"
#include "reports/ReferenceResolver.h"

#include <QPaintDevice>
#include <QVector>

// Lays a template's bands out on pages: title, page headers and column headers at the top of every
// page, the master data bands one row at a time with their groups, the summary, and page footers at
// the bottom. A band that does not fit on the page starts a new one; a band that cannot fit on any
// page refuses the template.
class ReportLayout
{
public:
    // `metrics` measures the memos of stretching bands in the fonts they will print with.
    ReportLayout(const ReportTemplate &report, ReferenceResolver &resolver, const QPaintDevice &metrics);

    // Throws ReportError naming the first visible band taller than the room its page leaves it.
    QVector<LaidOutPage> run();

private:
    void checkBandsFit() const;
    void startPage();
    void finishPage();
    void place(const ReportBand &band);
    void placeAt(const ReportBand &band, double top, double height);
    void printSection(const ReportBand &master, const std::vector<const ReportBand *> &headers,
                      const std::vector<const ReportBand *> &footers);
    double heightOf(const ReportBand &band) const;
    double measure(const ReportObject &object, const QString &text) const;

    const ReportTemplate &m_report;
    ReferenceResolver &m_resolver;
    const QPaintDevice &m_metrics;
    QSizeF m_printable;
    double m_footerHeight = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_everyPageTop = 0; // the page headers and column headers, on a page without the title
    QVector<LaidOutPage> m_pages;
};
