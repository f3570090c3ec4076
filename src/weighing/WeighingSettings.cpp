/*
 * Gathers the settings of a weighing into one value, most from the user settings, the minimum
 * quantity and the user name from the TdmMain object.
 */
#include "weighing/WeighingSettings.h"

#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"

WeighingSettings WeighingSettings::read(const UserSettings &user, const TdmMain &dmMain)
{
    WeighingSettings s;
    s.fmtDec = user.read(UserKeys::FmtDec);
    s.stockMode = user.read(UserKeys::Stock);
    s.scaleType = user.read(UserKeys::ScaleType);
    s.port = user.read(UserKeys::ScalePort);
    s.displayVisible = user.read(UserKeys::DisplayViden);
    s.useWarningBeep = user.read(UserKeys::UseWarningBeep);
    s.mixGroups = user.read(UserKeys::MixSkupine);
    s.mixGroupDecimals = user.read(UserKeys::NumMixKol);
    // The stored number counts tenths of a gram, so 5 becomes 0.5 g.
    s.minQuantity = dmMain.dsIniRead(DatabaseKeys::MinNiansa) / 10.0;
    s.userName = dmMain.UserName();
    return s;
}
