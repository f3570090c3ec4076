#include "core/dm/TranslateDbError.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The text a database exception carries: the server writes "exception <number>", the exception's
// name, its text and where it was raised ("At block line: ...", "At procedure ..."), one per line.
// Only the text is for the operator.
QString exceptionText(const QString &message, qsizetype numberEnd)
{
    static const QRegularExpression location(QStringLiteral("^At (block|procedure|trigger|function|package)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    QStringList lines = message.mid(numberEnd).split(lineBreak);
    QStringList text;
    bool nameSkipped = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('-')))
            line = line.mid(1).trimmed();
        if (line.isEmpty())
            continue;
        if (!nameSkipped) {
            nameSkipped = true;
            continue;
        }
        if (location.match(line).hasMatch())
            continue;
        text << line;
    }
    return text.join(QStringLiteral("\r\n"));
}

} // namespace

QString TranslateDbError(const QString &message)
{
    const QString upper = message.toUpper();
    const auto has = [&](const char *word) { return upper.contains(QLatin1String(word)); };
    static const QRegularExpression exception(QStringLiteral("EXCEPTION \\d+"));
    QString text;
    QString shown = message;
    if (has("NO PERMISSION") || has("SYS_PARAM_REFUSED")) {
        // The login's role does not allow it; which table or generator says nothing to the operator.
        return QStringLiteral("Vaša prijava nima pravice za to spremembo.");
    } else if (has("KEY VIOLATION")) {
        text = QStringLiteral("Ključ (šifra) že obstaja");
    } else if (has("FOREIGN KEY")) {
        return QStringLiteral("Zapis ima že povezave v bazi !\r\n\r\n") + message;
    } else if ((has("PRIMARY") || has("UNIQUE")) && has("KEY")) {
        return QStringLiteral("Taka vrednost že obstaja !\r\n\r\n") + message;
    } else if (has("READ ONLY")) {
        text = QStringLiteral("Podatki so zaščiteni proti spreminjanju!");
    } else if (has("RECORD NOT FOUND OR CHANGED")) {
        text = QStringLiteral("Zapis je pobrisan!");
    } else if (has("FIELD VALUE REQUIRED")) {
        text = QStringLiteral("Podatki niso popolni!");
    } else if (has("MANDATORY FIELDS ARE NULL")) {
        // The record set's own check names columns, which mean nothing to the operator.
        return QStringLiteral("Podatki niso popolni!");
    } else if (const QRegularExpressionMatch match = exception.match(upper); match.hasMatch()) {
        text = exceptionText(message, match.capturedEnd());
        if (!text.isEmpty())
            shown.clear();
    }
    return text.isEmpty() ? message : text + QStringLiteral("\r\n") + shown;
}
