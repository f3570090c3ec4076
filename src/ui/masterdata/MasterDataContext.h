#pragma once

#include <QString>

class TdmPigmora;
class UserSettings;

// What every administrator's screen works with: the formula data module, the per-user store and the
// installation folder (its documents live in "docs" there).
struct MasterDataContext
{
    TdmPigmora &pigmora;
    UserSettings &settings;
    QString installDir;
};
