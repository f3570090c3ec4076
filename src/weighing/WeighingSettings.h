#pragma once

#include "core/settings/SettingKeys.h"

#include <QString>

class TdmMain;
class UserSettings;

// The settings a weighing reads once, when its window is made.
struct WeighingSettings
{
    QString fmtDec = QString::fromUtf8(UserKeys::FmtDec.byDefault);
    int stockMode = UserKeys::Stock.byDefault; // 0 none, 1 ask, 2 automatic
    QString scaleType = QString::fromUtf8(UserKeys::ScaleType.byDefault);
    QString port = QString::fromUtf8(UserKeys::ScalePort.byDefault);
    bool displayVisible = UserKeys::DisplayViden.byDefault;
    bool useWarningBeep = UserKeys::UseWarningBeep.byDefault;
    bool mixGroups = UserKeys::MixSkupine.byDefault;
    int mixGroupDecimals = UserKeys::NumMixKol.byDefault;
    double minQuantity = DatabaseKeys::MinNiansa.byDefault / 10.0; // grams
    QString userName;                         // for the error log

    static WeighingSettings read(const UserSettings &user, const TdmMain &dmMain);
};
