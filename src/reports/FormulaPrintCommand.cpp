/*
 * Shows the print menu for a weighing session and carries out the choice made in it. popup gathers
 * the formula input, lets the menu record a choice and, once the menu has closed, runs print or
 * edit. A successful preview is remembered in m_previewShown, which the next popup passes to the
 * menu for its last-shown entry.
 */
#include "reports/FormulaPrintCommand.h"

#include "core/context/AppContext.h"
#include "reports/PrintMenuBuilder.h"
#include "reports/ReportPreview.h"


FormulaPrintCommand::FormulaPrintCommand(Setup setup, UserSettings &settings)
    : m_setup(std::move(setup))
    , m_settings(settings)
    , m_printing(m_setup.installDir, m_setup.reportDir, m_setup.codePage)
{
}

void FormulaPrintCommand::popup(const WeighingSession &session, const QPoint &at, QWidget *parent)
{
    const bool administrator = m_setup.administrator && m_setup.administrator();
    PrintMenu menu(PrintMenuBuilder::entries(m_setup.reportDir, &ReportCaption), administrator, parent);
    menu.setLastShownAvailable(m_previewShown);
    FormulaSheetInput input = FormulaSheetInput::fromSession(session);
    if (formulaVoc)
        input.voc = formulaVoc(input.receptura.Recept);
    // The choice runs once the menu has closed, not from inside its event loop.
    std::function<void()> chosen;
    // The stored call refers to input and parent, which live until popup returns, but copies
    // fileName, which belongs to the menu's callback.
    menu.onPrint = [&](const QString &fileName) { chosen = [&, fileName] { print(fileName, input, parent); }; };
    menu.onEdit = [&](PrintMenu::Edit which) { chosen = [&, which] { edit(which, parent); }; };
    menu.exec(at);
    if (chosen)
        chosen();
}

void FormulaPrintCommand::print(const QString &fileName, const FormulaSheetInput &input, QWidget *parent)
{
    // prepare has already told the operator the reason when it returns nothing, so the preview is
    // simply skipped.
    std::optional<Report> report = m_printing.prepare(fileName, input);
    if (report && ReportPreview::show(parent, *report, m_settings))
        m_previewShown = true;
}

void FormulaPrintCommand::edit(PrintMenu::Edit which, QWidget *parent)
{
    QString path;
    switch (which) {
    case PrintMenu::Edit::Sheet: path = m_printing.templatePath(QString()); break;
    case PrintMenu::Edit::Label: path = m_printing.templatePath(FormulaPrinting::LabelName); break;
    case PrintMenu::Edit::LastShown: path = m_printing.lastTemplate(); break;
    }
    ReportPreview::openForEditing(parent, path);
}
