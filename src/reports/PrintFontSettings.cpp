/*
 * Reads the font settings from an ini file, falling back to the struct's own default for unusable
 * sizes.
 */
#include "reports/PrintFontSettings.h"

#include "core/settings/IniFile.h"
#include "core/text/CodePage.h"

PrintFontSettings PrintFontSettings::read(const QString &path, const QString &codePage)
{
    const IniFile file = IniFile::load(path, CodePage(codePage));
    const QString section = QStringLiteral("Recepture");
    PrintFontSettings settings;
    settings.fontSize = file.readInteger(section, QStringLiteral("PrintFontSize"), settings.fontSize);
    const QString userFont = file.readString(section, QStringLiteral("PrintUserFont"), QString()).trimmed();
    // Only "1", or "true" in any case, switches it on; a missing key counts as off.
    settings.userFont = userFont == QLatin1String("1") || userFont.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (settings.fontSize <= 0)
        settings.fontSize = PrintFontSettings().fontSize;
    return settings;
}
