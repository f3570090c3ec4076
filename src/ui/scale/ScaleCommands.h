#pragma once

#include <QString>

class DbConnection;
class QWidget;
class TdmPigmora;
class UserSettings;

// The menu's "Tehtnica": the scale-type list, titled with the menu's caption without "&".
class ScaleCommands
{
public:
    static void openRegistry(QWidget *parent, const QString &title, TdmPigmora &pigmora, DbConnection &connection,
                             UserSettings &settings);
};
