/*
 * Turns a chosen document path into the form that is stored, by comparing copies with forward
 * slashes and cutting the original text.
 */
#include "masterdata/DocumentPath.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"

#include <QDir>

namespace DocumentPath {

namespace {

QString slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString folder(const QString &installDir)
{
    return QDir(installDir).filePath(QStringLiteral("docs"));
}

QString stored(const QString &documentsFolder, const QString &chosen)
{
    const QString path = slashes(chosen);
    // Whole path parts are compared, so a file named "a..b.pdf" passes.
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        throw AppError(
            GetTextDef(QStringLiteral("msgPotNazaj"), QStringLiteral("Pot do datoteke ne sme vsebovati \"..\": "))
            + chosen);
    QString prefix = slashes(documentsFolder);
    // The closing slash keeps "docs2/a.pdf" from matching the folder "docs".
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    // The same number of characters in both spellings: cutting the normalised prefix cuts the original.
    return path.startsWith(prefix) ? chosen.mid(prefix.size()) : chosen;
}

} // namespace DocumentPath
