#pragma once

#include <QString>

class QWidget;
class Report;
class UserSettings;

// The report preview: pages, zoom, page setup and printing of Qt's preview dialog, plus an export
// to PDF. The printer chosen for a template is remembered per template in the user's settings.
class ReportPreview
{
public:
    // Returns false, after telling the operator why, when the report cannot be laid out.
    static bool show(QWidget *parent, const Report &report, UserSettings &settings);

    // The settings key of the printer remembered for a template.
    static QString printerKey(const QString &templatePath);
};
