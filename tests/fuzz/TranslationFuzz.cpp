// The translation reader on a translation file and a report caption file of arbitrary bytes.
#include "core/translation/Translator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One folder serves every input of the process, so each run overwrites both files and Truncate
    // leaves no tail of a longer earlier input.
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *name : {"va_const.def", "prevodi.def"}) {
        QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
        // A failed or short write drops the input, as the translator would read something other
        // than these bytes. Each file is closed at the end of its pass, before the translator is
        // built.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    Translator translator(folder.path(), folder.path(), QStringLiteral("windows-1250"));
    translator.chooseConstFile(QStringLiteral("S"));
    translator.getText(QStringLiteral("sPotrdi"));
    translator.menuCaption(QStringLiteral("actLastne"), QStringLiteral("sLastne"));
    translator.reportFileName(translator.reportCaption(QStringLiteral("recept.fr3")));
    return 0;
}
