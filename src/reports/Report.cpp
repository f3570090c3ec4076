/*
 * Joins a template with its data and brings the pages to a device. All output routes meet in
 * paintPages(), which first checks and lays out everything with the target's own metrics and only
 * then starts to paint. print() sets the page layout beforehand, while paintOn() keeps the one the
 * printer has.
 */
#include "reports/Report.h"

#include "core/context/AppContext.h"
#include "reports/ReferenceResolver.h"
#include "reports/ReportError.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

constexpr double MillimetresPerInch = 25.4;

} // namespace

Report::Report(ReportTemplate report)
    : m_template(std::move(report))
{
}

Report Report::fromFile(const QString &path)
{
    return Report(ReportTemplate::load(path));
}

QVector<LaidOutPage> Report::pages(const QPaintDevice &metrics) const
{
    ReferenceResolver resolver(m_template, m_data, AppContext::instance().formats);
    resolver.check();
    // The pages point at objects inside m_template, so they are valid only while this report lives
    // and its template is unchanged.
    return ReportLayout(m_template, resolver, metrics).run();
}

void Report::print(QPagedPaintDevice &device) const
{
    device.setPageLayout(m_template.page().layout());
    paintPages(device);
}

void Report::paintOn(QPrinter &printer) const
{
    paintPages(printer);
}

void Report::paintPages(QPagedPaintDevice &device) const
{
    const QVector<LaidOutPage> laidOut = pages(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QFileInfo(m_template.fileName()).fileName(), 0, QStringLiteral("the printer cannot start a page"));
    // Scale from millimetres to device dots: 300 dpi gives about 11.8.
    ReportPainter pagePainter(painter, device.logicalDpiX() / MillimetresPerInch);
    for (int i = 0; i < laidOut.size(); ++i) {
        if (i > 0)
            device.newPage();
        pagePainter.paint(laidOut[i], i + 1, int(laidOut.size()));
    }
    painter.end();
}

void Report::writePdf(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(path, 0, QStringLiteral("cannot write the PDF file (%1)").arg(file.errorString()));
    {
        // The inner scope destroys the writer, which completes the PDF, before the commit.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Pigmora"));
        writer.setTitle(QFileInfo(m_template.fileName()).completeBaseName());
        print(writer);
    }
    if (!file.commit())
        throw ReportError(path, 0, QStringLiteral("cannot write the PDF file (%1)").arg(file.errorString()));
}
