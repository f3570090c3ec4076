/*
 * Builds the texts shown before and after the archive commands. Each translatable part is looked
 * up by key through GetTextDef together with a default text, and the fixed parts are joined on
 * afterwards. Nothing is stored, so a text is looked up anew on each call.
 */
#include "local/OwnDataMessages.h"

#include "core/context/AppContext.h"

namespace OwnDataMessages {

namespace {

const QString LfCr = QStringLiteral("\n\r");

// Joins the warning, a blank line and the shared closing question. The key is read as Latin-1 but
// the default as UTF-8, so a default may carry letters such as "č".
QString question(const char *warningKey, const char *warningDefault)
{
    return GetTextDef(QString::fromLatin1(warningKey), QString::fromUtf8(warningDefault)) + QStringLiteral("\n\n")
        + GetTextDef(QStringLiteral("MsgZacnemPostopek"), QStringLiteral("Začnem postopek?"));
}

// A translated text is data, never a format: only "%d" places are filled, in order.
QString fillNumbers(QString text, std::initializer_list<int> numbers)
{
    // The search resumes behind the digits just written. With 3 and 12, "A %d, B %d" first becomes
    // "A 3, B %d" and then "A 3, B 12". A translation with fewer places leaves the remaining
    // numbers out.
    qsizetype from = 0;
    for (int number : numbers) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

} // namespace

QString nothingToExport()
{
    return GetTextDef(QStringLiteral("MsgPostopekNiUspel"), QStringLiteral("Postopek ni uspel.")) + LfCr
        + QStringLiteral("No private formulation");
}

QString exported(const QString &archivePath)
{
    return GetTextDef(QStringLiteral("MsgShranjeno"), QStringLiteral("Shranjeno.")) + LfCr + archivePath;
}

QString restoreQuestion()
{
    return question("upgrWarn3", "Lastni podatki bodo zamenjani s podatki iz arhiva.");
}

QString addQuestion()
{
    return question("upgrWarn1", "Recepture iz arhiva bodo dodane lastnim recepturam.");
}

QString finished()
{
    return GetTextDef(QStringLiteral("msgTaskFinished"), QStringLiteral("OK..."));
}

QString wrongVersion()
{
    return GetTextDef(QStringLiteral("msgWrongFileVersion"), QStringLiteral("Invalid backup file version..."));
}

QString canceled()
{
    return GetTextDef(QStringLiteral("msgTaskCanceled"), QStringLiteral("Action has been canceled..."));
}

// The order of the numbers is fixed, so a translation has to name formulas before lines.
QString transferred(int headers, int lines)
{
    return fillNumbers(GetTextDef(QStringLiteral("MsgPrenosLastnih"),
                                  QStringLiteral("Prenesenih receptur: %d, vrstic receptur: %d")),
                       {headers, lines});
}

QString error(const QString &cause)
{
    return QStringLiteral("Error ") + cause;
}

} // namespace OwnDataMessages
