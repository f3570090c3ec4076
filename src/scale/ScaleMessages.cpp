/*
 * Supplies built-in Slovenian wording for the scale messages. Keys are compared by content, so an
 * equal string from elsewhere matches too, and an unlisted key comes back as its own text.
 */
#include "scale/ScaleMessages.h"

#include <cstring>

QString ScaleMessages::text(const char *key)
{
    if (std::strcmp(key, TipVage) == 0)
        return QStringLiteral("Izbrani tip tehtnice ne obstaja.");
    if (std::strcmp(key, NiVage) == 0)
        return QStringLiteral("Tehtnica ni dosegljiva: vrat ni mogoče odpreti ali nastaviti.");
    if (std::strcmp(key, Separator) == 0)
        return QStringLiteral("Decimalno ločilo sistema mora biti vejica ali pika.");
    if (std::strcmp(key, Neznano) == 0)
        return QStringLiteral("Neznana nastavitev:");
    return QString::fromLatin1(key);
}
