#pragma once

#include <QString>

class DbConnection;
class TdmPigmora;
class UserSettings;

// What every administrator's screen works with: the formula data module, the connection it runs on
// (for readers that keep a cursor open, as the colour seek's pages), the per-user store and the
// installation folder (its documents live in "docs" there).
struct MasterDataContext
{
    TdmPigmora &pigmora;
    DbConnection &connection;
    UserSettings &settings;
    QString installDir;
};
