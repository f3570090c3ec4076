#pragma once

#include <QString>

class TdmMain;
class UserSettings;

// What the general settings dialog shows and keeps: display switches of the database's parameter
// store and the quantity format of the per-user store.
struct GeneralSettings
{
    bool Pigmkoda = true;
    bool OsnBarve = true;
    bool ShowHeader = false;
    bool MixOverflow = true;
    bool ChipFilter = false;
    int MinNiansa = 2; // tenths of a gram
    QString fmtDec;

    static GeneralSettings read(const TdmMain &dmMain, const UserSettings &userSettings);
    // Writes everything, sends the parameters and reads the store again; errors reach the caller.
    void write(TdmMain &dmMain, UserSettings &userSettings) const;
};
