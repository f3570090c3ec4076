#pragma once

#include "reports/FormulaPrinting.h"
#include "reports/PrintMenu.h"

#include <QPoint>
#include <QString>

#include <functional>

class UserSettings;
class WeighingSession;
class QWidget;

// The weighing's print button and the main window's "Izpis": the print menu at a screen point, the
// chosen template filled with the weighing's formula and shown in the preview, and the
// administrator's template editing. The weighing window hides its scale display meanwhile.
class FormulaPrintCommand
{
public:
    struct Setup
    {
        QString installDir;
        QString reportDir;
        QString codePage = QStringLiteral("windows-1250");
        std::function<bool()> administrator; // asked each time: the unlock can come later
    };

    FormulaPrintCommand(Setup setup, UserSettings &settings);

    // The formula card's VOC of a formula key (the database's summary); 0 when not set.
    std::function<double(int recept)> formulaVoc;

    void popup(const WeighingSession &session, const QPoint &at, QWidget *parent);
    void print(const QString &fileName, const FormulaSheetInput &input, QWidget *parent);
    void edit(PrintMenu::Edit which, QWidget *parent);

private:
    Setup m_setup;
    UserSettings &m_settings;
    FormulaPrinting m_printing;
    bool m_previewShown = false;
};
