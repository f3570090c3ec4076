#include "app/WeighingCommand.h"
#include "app/WeighingServiceSet.h"
#include "core/context/AppContext.h"
#include "core/db/FirebirdEnvironment.h"
#include "core/startup/CommandLine.h"
#include "dataset/TimeZoneCache.h"
#include "ui/main/TMainForm.h"
#include "ui/main/TfrmSplashScreen.h"
#include "ui/widgets/BoxMessages.h"

#include <QApplication>
#include <QTimer>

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
    QTimer::singleShot(0, &splash, [&splash, installDir] {
        splash.FormActivate();
        // The weighing command joins the main window the splash has made.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *mainForm = qobject_cast<TMainForm *>(window))
                WeighingCommand::install(*mainForm, weighingServicesFor(*mainForm, installDir));
    });
    return app.exec();
}
