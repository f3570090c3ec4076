/*
 * Loads the template for a menu entry, reads the working table and lets FormulaSheet fill the
 * report. prepare is the outer step: it turns away input without lines and changes standard
 * exceptions from build into a message and an empty result. build keeps the path of the template
 * it loaded, which lastTemplate hands out for later editing.
 */
#include "reports/FormulaPrinting.h"

#include "core/context/AppContext.h"
#include "dataset/DatasetFile.h"
#include "reports/FormulaSheet.h"
#include "reports/PrintFontSettings.h"
#include "reports/ReportError.h"

#include <QDir>

FormulaPrinting::FormulaPrinting(const QString &installDir, const QString &reportDir, const QString &codePage)
    : m_installDir(installDir)
    , m_reportDir(reportDir)
    , m_codePage(codePage)
{
}

QString FormulaPrinting::templatePath(const QString &name) const
{
    if (name.isEmpty())
        return QDir(m_reportDir).filePath(SheetFile);
    if (name == LabelName)
        return QDir(m_reportDir).filePath(LabelFile);
    return ReportTemplate::pathInFolder(m_reportDir, name);
}

std::optional<Report> FormulaPrinting::prepare(const QString &name, const FormulaSheetInput &input)
{
    UserMessages &messages = *AppContext::instance().messages;
    if (input.lines.isEmpty()) {
        messages.information(GetTextDef(QStringLiteral("MsgNiPodatkov"), QStringLiteral("Ni podatkov")));
        return std::nullopt;
    }
    try {
        return build(name, input);
    } catch (const std::exception &e) {
        messages.error(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

Report FormulaPrinting::build(const QString &name, const FormulaSheetInput &input)
{
    // The working table gives FormulaSheet its fields and widths, so no report is built without
    // it. The rethrown error names this file and carries the cause inside the translated text.
    const QString workingPath = QDir(m_installDir).filePath(QStringLiteral("Delovna.xml"));
    DatasetContent working;
    try {
        working = DatasetFile::read(workingPath, m_codePage.toLatin1());
    } catch (const std::exception &e) {
        throw ReportError(workingPath, 0, GetTextDef(QStringLiteral("msgDelovnaTabela"), QStringLiteral("Delovne tabele ni mogoče prebrati (%1)"))
                                              .arg(QString::fromUtf8(e.what())));
    }

    const QString path = templatePath(name);
    Report report = Report::fromFile(path);
    // Set only once the file has loaded, so a template that cannot be read leaves the earlier path
    // in place.
    m_lastTemplate = path;
    if (name == LabelName) {
        report.layout().setBandVisible(QStringLiteral("bdColHeader"), false);
        report.layout().setBandVisible(QStringLiteral("bdMasterData"), false);
    } else {
        // The user's font size applies to the sheet and the named templates; the label keeps the
        // sizes of its template.
        const PrintFontSettings font =
            PrintFontSettings::read(QDir(m_installDir).filePath(QStringLiteral("va_print.def")), m_codePage);
        if (font.userFont)
            report.layout().setFontSizeOfAllTexts(font.fontSize);
    }
    FormulaSheet(input, AppContext::instance().formats).fill(report, working);
    return report;
}
