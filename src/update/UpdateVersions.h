#pragma once

#include <QString>

// The version test: what the update description announces against what runs here.
// Program versions have four numbers, database versions two; a missing or non-numeric part counts as 0,
// and numbers compare as numbers ("5.2.10.0" is newer than "5.2.7.5").
namespace UpdateVersions {

enum Result { NothingNew = 0, NewProgram = 1, NewDatabase = 2, NewBoth = 3 };

bool isProgramNewer(const QString &announced, const QString &current);
bool isDatabaseNewer(const QString &announced, int currentMajor, int currentMinor);
// The announced database version as two numbers.
void splitDatabaseVersion(const QString &version, int &major, int &minor);
Result compare(const QString &announcedProgram, const QString &currentProgram, const QString &announcedDatabase,
               int currentMajor, int currentMinor);

} // namespace UpdateVersions
