/*
 * Builds the scale-type list, sets its title, loads it and runs it modally, returning once the
 * user has closed it.
 */
#include "ui/scale/ScaleCommands.h"

#include "ui/scale/TfrmTehtnice.h"

void ScaleCommands::openRegistry(QWidget *parent, const QString &title, TdmPigmora &pigmora, DbConnection &connection,
                                 UserSettings &settings)
{
    TfrmTehtnice list(pigmora, connection, settings, parent);
    list.setWindowTitle(QString(title).remove(QLatin1Char('&')));
    list.OpenDataset();
    list.exec();
}
