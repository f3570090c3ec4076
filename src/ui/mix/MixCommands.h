#pragma once

#include "local/MixPriceBook.h"

#include <QObject>

class UserSettings;
class QWidget;

// The menu's "Mixi", "Cene mixov" and "Skupine mixov": makes the local files when missing (with the warning
// when that fails) and shows each list modally over `window`.
class MixCommands : public QObject
{
    Q_OBJECT

public:
    MixCommands(QWidget *window, const OwnDataFolder &folder, TdmPigmora &dm, DbConnection &connection,
                UserSettings &settings);

    // The price list; returns whether price groups are in use after it closed.
    bool openPrices(bool adminLogged);
    void openGroups();
    void openMixes();

private:
    void ensureGroupFile();

    QWidget *m_window;
    TdmPigmora &m_dm;
    MixPriceBook m_book;
    UserSettings &m_settings;
};
