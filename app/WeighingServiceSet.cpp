#include "app/WeighingServiceSet.h"

#include "colourpart/TfrmColorPart.h"
#include "core/dm/TdmMain.h"
#include "data/TdmPigmora.h"
#include "reports/FormulaPrintCommand.h"
#include "search/TSearchType.h"
#include "ui/history/HistoryCommands.h"
#include "ui/main/TMainForm.h"

namespace {

// The weighing's print menu, printing through the report engine; lives as long as the main window.
void addPrinting(WeighingServices &services, TMainForm &mainForm, const QString &installDir)
{
    FormulaPrintCommand::Setup setup;
    setup.installDir = installDir;
    setup.reportDir = mainForm.dmMain().DirIzpisi;
    setup.codePage = mainForm.dmMain().CodePageName;
    setup.administrator = [&mainForm] { return mainForm.dmPigmora().AdminLogged(); };
    auto command = std::make_shared<FormulaPrintCommand>(setup, mainForm.userSettings());
    command->formulaVoc = [&mainForm](int recept) {
        try {
            return mainForm.dmPigmora().ReceptData(recept).VOC;
        } catch (const std::exception &) {
            return 0.0; // own and history formulas have no card in the database
        }
    };
    services.printMenu = [command, &mainForm](const WeighingSession &session, const QPoint &at) {
        command->popup(session, at, &mainForm);
    };
}

void addColourPart(WeighingServices &services, TMainForm &mainForm, const QString &installDir)
{
    services.colourPart = [&mainForm, installDir](QWidget *parent) {
        TfrmColorPart form(mainForm.dmPigmora(), installDir, parent);
        form.setAdminLogged(mainForm.dmPigmora().AdminLogged());
        return form.exec() == QDialog::Accepted ? form.FKolicina() : 0.0;
    };
}

// "V zgodovino" and the lines of a history record; other local formulas stay with whoever serves them.
void addHistory(WeighingServices &services, TMainForm &mainForm)
{
    HistoryCommands &history = mainForm.history();
    services.copyToHistory = [&history](QWidget *parent, const TReceptura &header, const QStringList &lines,
                                        double kilograms) { history.copyFromWeighing(parent, header, lines, kilograms); };
    services.localLines = [&history, other = services.localLines](int recept, int searchType) {
        if (searchType != stHistory)
            return other ? other(recept, searchType) : QVector<TMixLine>();
        QVector<TMixLine> lines;
        for (const FormulaLine &line : history.formulaLines(recept, true)) {
            TMixLine mix;
            mix.Row = int(lines.size()) + 1;
            mix.Mix = line.mix;
            mix.Ime = line.name;
            mix.Kolicina = line.storedQuantity;
            mix.Gostota = line.density;
            mix.VOC = line.voc;
            lines << mix;
        }
        return lines;
    };
}

} // namespace

WeighingServices weighingServicesFor(TMainForm &mainForm, const QString &installDir)
{
    WeighingServices services;
    addPrinting(services, mainForm, installDir);
    addColourPart(services, mainForm, installDir);
    addHistory(services, mainForm);
    return services;
}
