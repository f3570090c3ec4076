#include "core/context/AppContext.h"
#include "core/db/FirebirdEnvironment.h"
#include "core/startup/CommandLine.h"
#include "core/dm/TdmMain.h"
#include "data/TdmPigmora.h"
#include "dataset/TimeZoneCache.h"
#include "reports/FormulaPrintCommand.h"
#include "ui/main/TMainForm.h"
#include "ui/main/TfrmSplashScreen.h"
#include "ui/widgets/BoxMessages.h"
#include "weighing/WeighingCommand.h"

#include <QApplication>
#include <QTimer>

namespace {

// The weighing's print menu, printing through the report engine; lives as long as the main window.
WeighingServices printServices(TMainForm &mainForm)
{
    FormulaPrintCommand::Setup setup;
    setup.installDir = QApplication::applicationDirPath();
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
    WeighingServices services;
    services.printMenu = [command, &mainForm](const WeighingSession &session, const QPoint &at) {
        command->popup(session, at, &mainForm);
    };
    return services;
}

} // namespace

int main(int argc, char **argv)
{
    TimeZoneCache::keepLoadedZone();
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Pigmora 5"));
    QApplication::setApplicationVersion(QStringLiteral(PIGMORA_VERSION));

    const QString installDir = QApplication::applicationDirPath();
    FirebirdEnvironment::configure(FirebirdEnvironment::engineDirOf(installDir),
                                   FirebirdEnvironment::lockDirOf(installDir));
    AppContext &context = AppContext::instance();
    context.formats = FormatSettings::fromLocale(QLocale::system());
    BoxMessages boxes;
    context.messages = &boxes;

    TfrmSplashScreen splash(installDir, CommandLine(app.arguments().mid(1)));
    splash.show();
    QTimer::singleShot(0, &splash, [&splash] {
        splash.FormActivate();
        // The weighing command joins the main window the splash has made.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *mainForm = qobject_cast<TMainForm *>(window))
                WeighingCommand::install(*mainForm, printServices(*mainForm));
    });
    return app.exec();
}
