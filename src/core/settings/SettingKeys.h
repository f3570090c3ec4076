#pragma once

// One setting: its section, its key and what a missing (or, for numbers, unreadable) value reads as.
template <typename T> struct SettingKey
{
    const char *section;
    const char *key;
    T byDefault;
};
using TextKey = SettingKey<const char *>;
using IntKey = SettingKey<int>;
using BoolKey = SettingKey<bool>;

// Every section and key the program reads or writes, with its default, by store. Readers and writers
// name them from here, so a key and its default are spelt once.

// The per-user store (UserSettings).
namespace UserKeys {
inline constexpr TextKey Jezik{"Verzija", "Jezik", ""};                // interface language code; empty: not chosen yet
inline constexpr TextKey FmtDec{"Nastavitve", "fmtDec", "####0.0"};    // quantity format: 1, 2 or 3 decimals
inline constexpr TextKey MainFormPlacement{"Forms\\MainForm", "geometry", ""}; // the main window's size and place
inline constexpr BoolKey MixSkupine{"Nastavitve", "MixSkupine", false}; // mix groups in use
inline constexpr IntKey CheckNewVersion{"Nastavitve", "CheckNewVersion", 2}; // update check: 0 never .. 4 half-yearly
inline constexpr IntKey CheckNewVersionShown{"Nastavitve", "CheckNewVersion", 3}; // what the About box shows when missing
inline constexpr BoolKey UseWarningBeep{"Nastavitve", "UseWarningBeep", false};  // tones while weighing
inline constexpr TextKey Rootdir{"Plugins", "Rootdir", ""};            // root folder when the settings file is elsewhere
inline constexpr IntKey SortOrder{"Tehtnica", "SortOrder", 1};         // formula lines largest first (not 0)
inline constexpr TextKey ScaleType{"Tehtnica", "Tip", "0000001"};      // scale type key
inline constexpr TextKey ScalePort{"Tehtnica", "Port", "COM2"};        // serial port of the scale
inline constexpr BoolKey DisplayViden{"Tehtnica", "DisplayViden", false}; // the scale display shown
inline constexpr IntKey Stock{"Tehtanje", "Stock", 0};                 // stock mode: 0 none, 1 ask, 2 automatic
inline constexpr IntKey NumMixKol{"Tehtanje", "numMixKol", 2};         // decimals of mix-group quantities
inline constexpr TextKey MinZaloga{"Zaloge", "MinZaloga", "0"};        // default minimum stock, litres
} // namespace UserKeys

// The connection-settings file (va_data.def). Keys whose default depends on the installation carry
// an empty default here; their reader makes it.
namespace InstallationKeys {
inline constexpr TextKey ServerName{"DATABASE", "ServerName", ""};     // default: localhost: + root + db/Marokom.gdb
inline constexpr TextKey ServerCharSet{"DATABASE", "ServerCharSet", ""};
inline constexpr IntKey SkinIndex{"DATABASE", "SkinIndex", 1};
inline constexpr TextKey CodePage{"DATABASE", "CodePage", ""};         // default: the built-in single-byte code page
inline constexpr TextKey InfoPath{"DATABASE", "InfoPath", ""};
inline constexpr TextKey ReportDir{"Izpisi", "ReportDir", "Izpisi"};   // relative to the root folder
} // namespace InstallationKeys

// The database parameter store (PARAMS), shared by every workstation.
namespace DatabaseKeys {
inline constexpr BoolKey Pigmkoda{"Nastavitve", "Pigmkoda", true};     // show position codes
inline constexpr BoolKey OsnBarve{"Nastavitve", "OsnBarve", true};     // show basic colours
inline constexpr BoolKey ShowHeader{"Nastavitve", "ShowHeader", false}; // panel in the formula header
inline constexpr BoolKey MixOverflow{"Nastavitve", "MixOverflow", true}; // warn on an overflow while weighing
inline constexpr BoolKey ChipFilter{"Nastavitve", "ChipFilter", false}; // a chip search shows the whole shade
inline constexpr IntKey MinNiansa{"Nastavitve", "MinNiansa", 2};       // smallest amount worth a warning, 0.1 g
inline constexpr IntKey Crypt{"Nastavitve", "Crypt", 0};               // 1: the database holds coded fields
inline constexpr BoolKey RightsBlankOK{"Sistem", "RightsBlankOK", true}; // a module without rights rows: full rights
} // namespace DatabaseKeys
