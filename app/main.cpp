#include "app/WeighingCommand.h"
#include "colourpart/TfrmColorPart.h"
#include "core/context/AppContext.h"
#include "core/db/FirebirdEnvironment.h"
#include "core/startup/CommandLine.h"
#include "data/TdmPigmora.h"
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
            if (auto *mainForm = qobject_cast<TMainForm *>(window)) {
                WeighingServices services;
                services.colourPart = [mainForm, installDir](QWidget *parent) {
                    TfrmColorPart form(mainForm->dmPigmora(), installDir, parent);
                    form.setAdminLogged(mainForm->dmPigmora().AdminLogged());
                    return form.exec() == QDialog::Accepted ? form.FKolicina() : 0.0;
                };
                WeighingCommand::install(*mainForm, std::move(services));
            }
    });
    return app.exec();
}
