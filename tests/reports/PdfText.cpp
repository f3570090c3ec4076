/*
 * Runs pdftotext, pdfinfo and pdffonts on a written PDF so that tests can check what was printed;
 * a tool that cannot start, fails or needs over a minute gives an empty result instead of an
 * error.
 */
#include "PdfText.h"

#include <QProcess>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                             QStringLiteral("-")});
}

QString pdfInfo(const QString &path)
{
    return run(QStringLiteral("pdfinfo"), {path});
}

QList<QPair<bool, bool>> pdfFontsEmbeddedAndUnicode(const QString &path)
{
    // name, type (may hold a blank), encoding, emb, sub, uni, object, ID
    QList<QPair<bool, bool>> fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column names and the dashes under them.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Counted from the end, because a type such as "CID TrueType" splits into two fields. The
        // object ID takes the last two, which puts uni third and emb fifth from the end.
        if (fields.size() >= 7)
            fonts.append({fields[fields.size() - 5] == QLatin1String("yes"), fields[fields.size() - 3] == QLatin1String("yes")});
    }
    return fonts;
}
