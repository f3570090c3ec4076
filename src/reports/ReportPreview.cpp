/*
 * Shows a report in Qt's print preview or sends it straight to the print dialog. Both ways prepare
 * a printer from the template's page and the remembered printer, then try the layout, and only
 * after that open a dialog. Painting goes through the report itself, and its exceptions end here
 * as message boxes. The printer's name is written back to the settings only after the dialog was
 * accepted, and for direct printing only after painting went through.
 */
#include "reports/ReportPreview.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "reports/Report.h"
#include "ui/widgets/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QUrl>

namespace {

const QString PrinterSection = QStringLiteral("Izpisi");

void exportPdf(QWidget *parent, const Report &report)
{
    // Only the last suffix is replaced: "list.v2.xml" suggests "list.v2.pdf".
    const QString suggested = QFileInfo(report.layout().fileName()).completeBaseName() + QStringLiteral(".pdf");
    const QString path = QFileDialog::getSaveFileName(parent, GetTextDef(QStringLiteral("IzvozPDF"), QStringLiteral("Izvoz v PDF")),
                                                      suggested, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    try {
        report.writePdf(path);
    } catch (const std::exception &e) {
        MessageBox::error(parent, QString::fromUtf8(e.what()));
    }
}

// Starts with the template's page and the printer last chosen for it.
void setUpPrinter(QPrinter &printer, const Report &report, const UserSettings &settings)
{
    printer.setPageLayout(report.layout().page().layout());
    printer.setDocName(QFileInfo(report.layout().fileName()).completeBaseName());
    const QString remembered = settings.readString(PrinterSection, ReportPreview::printerKey(report.layout().fileName()), QString());
    // A remembered printer that is no longer installed is passed over, and the printer object
    // keeps the one it started with.
    if (!remembered.isEmpty() && QPrinterInfo::availablePrinterNames().contains(remembered)) {
        // Changing the printer can replace a page size the new one does not support, so the layout
        // set above has to be set once more after the name.
        printer.setPrinterName(remembered);
        printer.setPageLayout(report.layout().page().layout()); // a label keeps its own page size
    }
}

void rememberPrinter(const QPrinter &printer, const Report &report, UserSettings &settings)
{
    // Output to a PDF file goes to no real printer, so the name remembered earlier stays.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return;
    try {
        settings.writeString(PrinterSection, ReportPreview::printerKey(report.layout().fileName()), printer.printerName());
    } catch (const std::exception &) {
        // Not remembering the printer loses nothing that was printed.
    }
}

// The toolkit carries no translation of its preview for every interface language: its tool bar's
// English texts are looked up by key like the program's own.
void translateToolBar(QToolBar &toolBar)
{
    static const std::pair<const char *, const char *> texts[] = {
        {"Next page", "pvNextPage"},          {"Previous page", "pvPreviousPage"},
        {"First page", "pvFirstPage"},        {"Last page", "pvLastPage"},
        {"Fit width", "pvFitWidth"},          {"Fit page", "pvFitPage"},
        {"Zoom in", "pvZoomIn"},              {"Zoom out", "pvZoomOut"},
        {"Portrait", "pvPortrait"},           {"Landscape", "pvLandscape"},
        {"Show single page", "pvSinglePage"}, {"Show facing pages", "pvFacingPages"},
        {"Show overview of all pages", "pvOverview"}, {"Print", "pvPrint"},
        {"Page setup", "pvPageSetup"},
    };
    // Actions are recognised by their English text, so one that Qt has already translated matches
    // nothing and keeps its text. The present text is also the fallback when the key has no
    // translation.
    for (QAction *action : toolBar.actions())
        for (const auto &[builtIn, key] : texts)
            if (action->text() == QLatin1String(builtIn))
                action->setText(GetTextDef(QLatin1String(key), action->text()));
}

// A template mistake is told before any window opens.
bool canLayOut(QWidget *parent, const Report &report, const QPrinter &printer)
{
    // The pages are thrown away; what counts is whether laying them out for this printer throws.
    try {
        report.pages(printer);
        return true;
    } catch (const std::exception &e) {
        MessageBox::error(parent, QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace

QString ReportPreview::printerKey(const QString &templatePath)
{
    // The folder is left out: "/a/list.xml" gives "Printer_list.xml", and a template of the same
    // name in another folder shares that printer.
    return QStringLiteral("Printer_") + QFileInfo(templatePath).fileName();
}

bool ReportPreview::show(QWidget *parent, const Report &report, UserSettings &settings)
{
    QPrinter printer(QPrinter::HighResolution);
    // The layout is tried on this printer, so its page and name must be set before canLayOut.
    setUpPrinter(printer, report, settings);
    if (!canLayOut(parent, report, printer))
        return false;

    QPrintPreviewDialog dialog(&printer, parent);
    // The report's caption in the print menu, never its file name.
    const QString fileName = QFileInfo(report.layout().fileName()).fileName();
    const QString caption = ReportCaption(fileName);
    dialog.setWindowTitle(caption != fileName ? caption : GetTextDef(QStringLiteral("frmPredogled"), QStringLiteral("Predogled izpisa")));
    // The preview asks for painting again when its settings change, so a layout that passed the
    // check above can still fail here. The exception is caught inside the slot because it must not
    // travel through Qt's event handling. The captured references stay valid, as exec() below
    // returns before either object goes away.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &dialog](QPrinter *target) {
        try {
            report.paintOn(*target);
        } catch (const std::exception &e) {
            MessageBox::error(&dialog, QString::fromUtf8(e.what()));
        }
    });
    // Without a tool bar the preview still works, only untranslated and without the PDF action.
    if (QToolBar *toolBar = dialog.findChild<QToolBar *>()) {
        translateToolBar(*toolBar);
        QAction *pdf = toolBar->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("actExportPdf"));
        pdf->setToolTip(GetTextDef(QStringLiteral("IzvozPDF"), QStringLiteral("Izvoz v PDF")));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&dialog, &report] { exportPdf(&dialog, report); });
    }
    // The dialog works on this same printer object, so it now holds the name the operator chose.
    if (dialog.exec() == QDialog::Accepted)
        rememberPrinter(printer, report, settings);
    // Closing the preview without printing also counts as shown; false is kept for a failed
    // layout.
    return true;
}

bool ReportPreview::print(QWidget *parent, const Report &report, UserSettings &settings)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report, settings);
    if (!canLayOut(parent, report, printer))
        return false;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    try {
        report.paintOn(printer);
    } catch (const std::exception &e) {
        MessageBox::error(parent, QString::fromUtf8(e.what()));
        return false;
    }
    // Comes after painting, so a printer on which the report failed is not remembered.
    rememberPrinter(printer, report, settings);
    return true;
}

void ReportPreview::openForEditing(QWidget *parent, const QString &templatePath)
{
    if (templatePath.isEmpty() || !QFileInfo::exists(templatePath))
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(templatePath)))
        MessageBox::warning(parent, GetTextDef(QStringLiteral("MsgNiUrejevalnika"), QStringLiteral("Za datoteko ni programa za urejanje: "))
                                        + QDir::toNativeSeparators(templatePath));
}
