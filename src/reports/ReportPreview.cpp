#include "reports/ReportPreview.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "reports/Report.h"
#include "ui/widgets/MessageBox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace {

const QString PrinterSection = QStringLiteral("Izpisi");

void exportPdf(QWidget *parent, const Report &report)
{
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

} // namespace

QString ReportPreview::printerKey(const QString &templatePath)
{
    return QStringLiteral("Printer_") + QFileInfo(templatePath).fileName();
}

bool ReportPreview::show(QWidget *parent, const Report &report, UserSettings &settings)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.layout().page().layout());
    printer.setDocName(QFileInfo(report.layout().fileName()).completeBaseName());
    const QString key = printerKey(report.layout().fileName());
    const QString remembered = settings.readString(PrinterSection, key, QString());
    if (!remembered.isEmpty() && QPrinterInfo::availablePrinterNames().contains(remembered)) {
        printer.setPrinterName(remembered);
        printer.setPageLayout(report.layout().page().layout()); // a label keeps its own page size
    }
    try {
        report.pages(printer); // a template mistake is told before any window opens
    } catch (const std::exception &e) {
        MessageBox::error(parent, QString::fromUtf8(e.what()));
        return false;
    }

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QFileInfo(report.layout().fileName()).fileName());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &dialog](QPrinter *target) {
        try {
            report.paintOn(*target);
        } catch (const std::exception &e) {
            MessageBox::error(&dialog, QString::fromUtf8(e.what()));
        }
    });
    if (QToolBar *toolBar = dialog.findChild<QToolBar *>()) {
        QAction *pdf = toolBar->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("actExportPdf"));
        pdf->setToolTip(GetTextDef(QStringLiteral("IzvozPDF"), QStringLiteral("Izvoz v PDF")));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&dialog, &report] { exportPdf(&dialog, report); });
    }
    const int result = dialog.exec();
    if (result == QDialog::Accepted && printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()) {
        try {
            settings.writeString(PrinterSection, key, printer.printerName());
        } catch (const std::exception &) {
            // Not remembering the printer loses nothing that was printed.
        }
    }
    return true;
}
