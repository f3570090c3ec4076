#include "app/WeighingServiceSet.h"

#include "colourpart/TfrmColorPart.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "data/TdmPigmora.h"
#include "reports/FormulaPrintCommand.h"
#include "ui/main/TMainForm.h"
#include "ui/stock/StockCommands.h"
#include "weighing/MixStock.h"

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

// The stock files of modes 1 and 2, reduced as the weighing closes; none in mode 0.
void addStock(WeighingServices &services, TMainForm &mainForm)
{
    services.createStock = [&mainForm](QWidget *) {
        return StockCommands::weighingStock(mainForm.stockCommands().setup(), mainForm.userSettings().read(UserKeys::Stock));
    };
}

} // namespace

WeighingServices weighingServicesFor(TMainForm &mainForm, const QString &installDir)
{
    WeighingServices services;
    addPrinting(services, mainForm, installDir);
    addColourPart(services, mainForm, installDir);
    addStock(services, mainForm);
    return services;
}
