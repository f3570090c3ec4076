#include "app/ListPrinting.h"
#include "app/OwnFormulaListPrint.h"
#include "app/ShutdownSignals.h"
#include "app/WeighingCommand.h"
#include "app/WeighingServiceSet.h"
#include "core/context/AppContext.h"
#include "core/db/FirebirdEnvironment.h"
#include "core/startup/CommandLine.h"
#include "dataset/TimeZoneCache.h"
#include "ui/main/TMainForm.h"
#include "ui/main/TfrmSplashScreen.h"
#include "ui/widgets/BoxMessages.h"
#include "ui/widgets/GuardedApplication.h"
#include "update/ProgramUpdate.h"

#include <QTimer>

int main(int argc, char **argv)
{
    TimeZoneCache::keepLoadedZone();
    GuardedApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Pigmora 5"));
    QApplication::setApplicationVersion(QStringLiteral(PIGMORA_VERSION));

    const QString installDir = QApplication::applicationDirPath();
    FirebirdEnvironment::configure(FirebirdEnvironment::engineDirOf(installDir),
                                   FirebirdEnvironment::lockDirOf(installDir));
    AppContext &context = AppContext::instance();
    context.formats = FormatSettings::fromLocale(QLocale::system());
    // Scripted runs (PIGMORA_UNATTENDED set) keep the unattended answers: no box waits for a person.
    BoxMessages boxes;
    if (!qEnvironmentVariableIsSet("PIGMORA_UNATTENDED"))
        context.messages = &boxes;

    // A stop signal closes the windows as the operator would (nobody is there to answer a box now)
    // and leaves the event loop; what closes then detaches from the database.
    UnattendedMessages nobodyThere;
    ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &ShutdownSignals::requested, &app, [&context, &nobodyThere] {
        context.messages = &nobodyThere;
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    shutdownSignals.install();

    TfrmSplashScreen splash(installDir, CommandLine(app.arguments().mid(1)));
    splash.show();
    QTimer::singleShot(0, &splash, [&splash, installDir, &shutdownSignals] {
        TMainForm *mainForm = splash.FormActivate();
        if (!mainForm)
            return; // the login failed and the program ends with status 1
        ProgramUpdate::removeKeptFiles(installDir); // the new program has started
        shutdownSignals.install();
        // The weighing command joins the main window the splash has made.
        WeighingCommand::install(*mainForm, weighingServicesFor(*mainForm, installDir));
        installListPrinting(*mainForm);
        QTimer::singleShot(0, mainForm, [mainForm] { mainForm->runStartupUpdateCheck(); });
        OwnFormulaListPrint::install(*mainForm);
    });
    return app.exec();
}
