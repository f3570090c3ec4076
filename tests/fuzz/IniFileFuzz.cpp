// The INI reader on text in the installation's code page.
#include "core/settings/IniFile.h"
#include "core/text/CodePage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CodePage &codePage = CodePage::named("windows-1250");
    const IniFile ini = IniFile::fromText(codePage.decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
    // The results of the lookups are dropped; they run only to exercise the reader with keys taken
    // from the input itself.
    for (const QString &line : ini.lines()) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without an equals sign gives -1 and one starting with it has no key, so both are
        // skipped.
        if (equals > 0) {
            ini.readString(QStringLiteral("S"), line.left(equals), QString());
            ini.readInteger(QStringLiteral("S"), line.left(equals), 0);
        }
    }
    ini.hasSection(QStringLiteral("Verzija"));
    return 0;
}
