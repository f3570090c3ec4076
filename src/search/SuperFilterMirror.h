#pragma once

class TdmMain;
class UserSettings;

// Copies the workstation's super filter (local settings) into the database parameter store, where the
// search procedures read it: every country, vehicle type, quality and box, as admitted or not. Keys whose
// stored state already agrees are not written, and the rest go in one transaction, so a start-up with
// thousands of entries costs one short write, or none.
class SuperFilterMirror
{
public:
    // Returns how many keys were written.
    static int mirrorToParams(const UserSettings &settings, TdmMain &dm);
};
