#pragma once

#include "reports/FormulaSheetInput.h"
#include "reports/Report.h"

#include <QString>

#include <optional>

// Turns a print menu entry into a filled formula report: the label for "ETI" (without its column
// header and data bands), the formula sheet for an empty name, else the named template of the report
// folder; the working table from the installation's Delovna.xml; the font of va_print.def.
class FormulaPrinting
{
public:
    static inline const QString LabelName = QStringLiteral("ETI");
    static inline const QString SheetFile = QStringLiteral("Recept.fr3");
    static inline const QString LabelFile = QStringLiteral("Recept_Label.fr3");

    FormulaPrinting(const QString &installDir, const QString &reportDir, const QString &codePage);

    QString templatePath(const QString &name) const;
    // Tells the operator why nothing is printed (no lines, a template or working table that cannot be
    // read) and returns nothing then.
    std::optional<Report> prepare(const QString &name, const FormulaSheetInput &input);
    // The file of the last template loaded, for "Zadnji prikazani izpis"; empty before the first.
    const QString &lastTemplate() const { return m_lastTemplate; }

private:
    Report build(const QString &name, const FormulaSheetInput &input);

    QString m_installDir;
    QString m_reportDir;
    QString m_codePage;
    QString m_lastTemplate;
};
