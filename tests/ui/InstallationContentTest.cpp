#include "core/translation/Translator.h"
#include "ui/main/InstallationDocuments.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct KeyUse
{
    QString key;
    QString where;
};

// Every key the program's code names where it asks for a text: GetText("k"), GetTextDef("k", "default"),
// the windows' helpers caption("k", "default"), text("k", "default") and label("k", "default"), the caption tables
// {"control", "k", "default"}, the editor commands {"name", "k" or nullptr (the name is the key),
// "default", shortcut, ...} and the arrays of keys fed to GetText.
// (The menu table's third column is a second key; a menu entry with neither keeps its own caption.)
QList<KeyUse> keysInSources()
{
    const QString literal = QString::fromLatin1(R"re((?:QStringLiteral|QLatin1String|QString::fromUtf8)?\(?"(\w+)"\)?)re");
    const QString text = QString::fromLatin1(R"re((?:QStringLiteral|QLatin1String|QString::fromUtf8)?\(?"((?:[^"\\]|\\.)*)"\)?)re");
    const QRegularExpression uses[] = {
        QRegularExpression(QString::fromLatin1(R"re(GetText\()re") + literal + QString::fromLatin1(R"re(\))re")),
        QRegularExpression(QString::fromLatin1(R"re(GetTextDef\()re") + literal + QString::fromLatin1(R"re(,\s*)re") + text),
        QRegularExpression(QString::fromLatin1(R"re(\b(?:caption|text|label)\()re") + literal + QString::fromLatin1(R"re(,\s*)re") + text),
        // A list of three names after "(" or ": " is a list of names, not a caption table.
        QRegularExpression(QString::fromLatin1(R"re((?<!\()(?<!: )\{"\w+", "(\w+)", "([^"]*)"\})re")),
        QRegularExpression(QString::fromLatin1(R"re(\{"\w+", "(\w+)", "((?:[^"\\]|\\.)*)", (?:\{\}|Qt::|QKeySequence))re")),
        QRegularExpression(QString::fromLatin1(R"re(\{"(\w+)",\s*nullptr,\s*"((?:[^"\\]|\\.)*)")re")),
    };
    const QRegularExpression keyArray(QString::fromLatin1(R"re(keys\[\]\s*=\s*\{([^}]*)\})re"));
    const QRegularExpression quoted(QString::fromLatin1(R"re("(\w+)")re"));
    QList<KeyUse> found;
    for (const char *folder : {"src", "app"}) {
        QDirIterator files(QStringLiteral(PIGMORA_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            const QString where = file.fileName().mid(QStringLiteral(PIGMORA_SOURCE_DIR).size() + 1);
            for (const QRegularExpression &use : uses)
                for (const QRegularExpressionMatch &match : use.globalMatch(source))
                    found.append({match.captured(1), where});
            for (const QRegularExpressionMatch &array : keyArray.globalMatch(source))
                for (const QRegularExpressionMatch &key : quoted.globalMatch(array.captured(1)))
                    found.append({key.captured(1), where});
        }
    }
    return found;
}

// Both languages of the installation hold every text the code asks for, so neither shows the other's
// built-in texts.
TEST(InstallationContentTest, EveryKeyTheCodeUsesHasATextInSlovenianAndInEnglish)
{
    const QList<KeyUse> uses = keysInSources();
    ASSERT_FALSE(uses.isEmpty());
    const QSet<QString> scanned = [&uses] {
        QSet<QString> keys;
        for (const KeyUse &use : uses)
            keys.insert(use.key);
        return keys;
    }();
    // The scan itself: keys known to be asked for in each of its forms.
    for (const char *known : {"msgEmptyQuery", "colRazlicica", "StockNoneShort", "Drzava", "msgBadFormulation", "heNaziv",
                              "prTabelaIzvoz", "bitCancel", "Copy2Lastne"})
        EXPECT_TRUE(scanned.contains(QLatin1String(known))) << known;
    for (const char *notAKey : {"Disable", "VMEDIUM", "BOSNOVNA_OPIS"})
        EXPECT_FALSE(scanned.contains(QLatin1String(notAKey))) << notAKey << " is a name in a list, not a key";

    const QString sentinel = QStringLiteral("\x01missing");
    for (const char *language : {"S", "E"}) {
        Translator translator(QStringLiteral(PIGMORA_SOURCE_DIR "/install/data"), QString(), QStringLiteral("windows-1250"));
        translator.chooseConstFile(QLatin1String(language));
        for (const KeyUse &use : uses)
            EXPECT_NE(translator.getTextDef(use.key, sentinel), sentinel)
                << use.key.toStdString() << " (" << use.where.toStdString() << ") has no text in language " << language;
    }
}

// "Pomoč" opens a file the installation carries, in each of the demo's languages.
TEST(InstallationContentTest, TheHelpFileOfEveryDemoLanguageIsInstalled)
{
    for (const char *language : {"slv", "eng"}) {
        QFile help(InstallationDocuments::help(QStringLiteral(PIGMORA_SOURCE_DIR "/install/data"), QLatin1String(language))
                       .toLocalFile());
        ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << language;
        EXPECT_TRUE(help.fileName().endsWith(QStringLiteral("help_") + QLatin1String(language) + QStringLiteral(".rtf")));
        EXPECT_TRUE(help.readAll().startsWith("{\\rtf1")) << language;
    }
}

} // namespace
