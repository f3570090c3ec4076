#include "reports/PrintMenuBuilder.h"

#include <QDir>

#include <algorithm>

const QStringList &PrintMenuBuilder::excludedFiles()
{
    // The own-formula list is printed by its own screen from data the formula does not have.
    static const QStringList names = {QStringLiteral("ReceptFull.fr3"), QStringLiteral("Label.fr3"),
                                      QStringLiteral("zaloge.fr3"), QStringLiteral("zalgibanje.fr3"),
                                      QStringLiteral("lst-private-formulas.fr3")};
    return names;
}

QVector<PrintMenuEntry> PrintMenuBuilder::entries(const QString &reportDir, const CaptionLookup &caption)
{
    QDir folder(reportDir);
    folder.setFilter(QDir::Files);
    folder.setSorting(QDir::Unsorted);
    QStringList files;
    for (const QString &file : folder.entryList()) {
        // Matched here, not by a name filter, so that "RECEPT.FR3" counts as a template too.
        if (!file.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive) || excludedFiles().contains(file, Qt::CaseInsensitive))
            continue;
        files.append(file);
    }
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });

    QVector<PrintMenuEntry> result;
    for (const QString &file : files) {
        const QString text = caption(file);
        if (text.startsWith(QLatin1Char('-')))
            result.append({PrintMenuEntry::Kind::Separator, QString(), file});
        else
            result.append({PrintMenuEntry::Kind::Template, text, file});
    }
    return result;
}
