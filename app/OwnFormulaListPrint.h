#pragma once

#include "reports/Report.h"
#include "ui/local/TfrmReceptiLastni.h"

class TMainForm;

// The own formula list printed through the report engine: the template "lst-private-formulas.fr3" of
// the report folder with the list's header rows as its table "Lastne".
namespace OwnFormulaListPrint {

inline const QString TemplateName = QStringLiteral("lst-private-formulas.fr3");

// Throws ReportError when the template is missing or is not a valid template.
Report report(const QString &reportDir, const DatasetContent &headers);

// What the list screen's "Izpis" does: the preview of the list, or why it cannot be printed.
TfrmReceptiLastni::ListPrinter printer(TMainForm &mainForm);

// Makes the printer the main window's own formula list prints with.
void install(TMainForm &mainForm);

} // namespace OwnFormulaListPrint
