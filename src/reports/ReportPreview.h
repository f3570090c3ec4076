#pragma once

#include <QString>

class QWidget;
class Report;
class UserSettings;

// The report preview and direct printing: pages, zoom, page setup and printing of Qt's preview dialog, plus an export
// to PDF. The printer chosen for a template is remembered per template in the user's settings.
class ReportPreview
{
public:
    // Returns false, after telling the operator why, when the report cannot be laid out.
    static bool show(QWidget *parent, const Report &report, UserSettings &settings);
    // Prints without a preview, through the print dialog; false when nothing was printed.
    static bool print(QWidget *parent, const Report &report, UserSettings &settings);
    // Opens a template file in the desktop's program for it; a missing file opens nothing.
    static void openForEditing(QWidget *parent, const QString &templatePath);

    // The settings key of the printer remembered for a template.
    static QString printerKey(const QString &templatePath);
};
