/*
 * Gathers the texts a window shows and judges whether a text suits the interface language.
 * shownTexts() walks the window and its visible children; addWidget() picks the texts by widget
 * type and hands them to add(), which cleans them and drops empty ones. languageFault() works
 * separately on one text: it looks for internal names first, then for words of the other language.
 * The two word sets are built on first use and shared by later calls.
 */
#include "ui/ShownTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeView>

namespace {

// Takes the text by value because it is altered here. Markup has to be resolved before the
// ampersands go: removing them first would turn the entity "&amp;" into "amp;". After that
// "&Shrani" is recorded as "Shrani", and a text of blanks is not recorded at all.
void add(QList<ShownText> &texts, const QObject &owner, const char *what, QString text)
{
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.remove(QLatin1Char('&'));
    if (!text.trimmed().isEmpty())
        texts.append({owner.objectName() + QLatin1Char(' ') + QLatin1String(what), text.trimmed()});
}

// Follows submenus by calling itself. A hidden action is skipped together with its submenu, while
// a disabled one is kept because it can still be read.
void addActions(QList<ShownText> &texts, const QList<QAction *> &actions)
{
    for (const QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        add(texts, *action, "action", action->text());
        // Qt derives the tooltip from the action's text when none was set, so "&Search" has the
        // tooltip "Search". Comparing with both spellings keeps the same text from being listed
        // twice. remove() changes its string, hence the copy.
        if (action->toolTip() != action->text() && action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
            add(texts, *action, "action tooltip", action->toolTip());
        if (action->menu())
            addActions(texts, action->menu()->actions());
    }
}

// Both callers pass a horizontal header, so that orientation is fixed below. A view without a
// model has no header texts to ask for.
void addHeader(QList<ShownText> &texts, const QAbstractItemView &view, const QHeaderView *header)
{
    if (!header || header->isHidden() || !view.model())
        return;
    // The loop counts logical sections, which is what both isSectionHidden() and headerData()
    // expect, so columns the user has moved are still matched correctly.
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section))
            add(texts, view, "column", view.model()->headerData(section, Qt::Horizontal).toString());
}

// The tooltip is read for every widget; the chain then takes the first type that fits. For a line
// edit it takes the placeholder, not the content, which is data and not part of the interface.
void addWidget(QList<ShownText> &texts, const QWidget &widget)
{
    add(texts, widget, "tooltip", widget.toolTip());
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        add(texts, widget, "label", label->text());
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        add(texts, widget, "button", button->text());
    else if (const auto *box = qobject_cast<const QGroupBox *>(&widget))
        add(texts, widget, "group", box->title());
    else if (const auto *edit = qobject_cast<const QLineEdit *>(&widget))
        add(texts, widget, "placeholder", edit->placeholderText());
    else if (const auto *tabs = qobject_cast<const QTabBar *>(&widget)) {
        // A hidden tab keeps its index, so it is tested one by one instead of shortening the
        // range.
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isTabVisible(tab))
                add(texts, widget, "tab", tabs->tabText(tab));
    } else if (const auto *table = qobject_cast<const QTableView *>(&widget))
        addHeader(texts, *table, table->horizontalHeader());
    else if (const auto *tree = qobject_cast<const QTreeView *>(&widget))
        addHeader(texts, *tree, tree->header());
    else if (qobject_cast<const QMenuBar *>(&widget) || qobject_cast<const QMenu *>(&widget))
        addActions(texts, widget.actions());
    // A widget's own actions show only on a tool bar or as its context menu.
    if (qobject_cast<const QToolBar *>(&widget) || widget.contextMenuPolicy() == Qt::ActionsContextMenu)
        addActions(texts, widget.actions());
    // The menu of a button is a window of its own, which shownTexts() passes over, so its entries
    // are reached through the button.
    if (const auto *button = qobject_cast<const QPushButton *>(&widget); button && button->menu())
        addActions(texts, button->menu()->actions());
}

// Words that give away English on a Slovenian screen. Entries must be lower case, since
// knownWordIn() lowers the text first, and each form needs its own entry: "formula" does not cover
// "formulas". A word spelled the same in Slovenian must stay out, or correct screens would be
// reported.
const QSet<QString> &englishWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *word :
             {"stock", "private", "overflow", "cancel", "waiting", "overload", "underload", "reading", "stable", "filtered",
              "print", "preview", "search", "history", "settings", "price", "formula", "formulas", "save", "close", "delete",
              "find", "language", "scale", "scales", "name", "brand", "code", "colour", "color", "country", "year", "help",
              "exit", "confirm", "update", "updates", "weighing", "quantity", "comments", "total", "edit", "source",
              "check", "application", "database", "next", "back", "tared", "error", "yes", "enable", "select", "actuality",
              "group", "memo", "properties", "version", "tables", "the", "and", "for", "all", "was", "new", "log",
              "reset", "click", "here", "finished", "unit", "amount",
              "weigh", "correct", "previous", "online", "daily", "weekly", "monthly",
              "never", "half"})
            set.insert(QLatin1String(word));
        return set;
    }();
    return words;
}

// The counterpart for English screens, under the same rules. The words are spelled without carons,
// as in "kolicina", because languageFault() catches the letters themselves before it looks here.
const QSet<QString> &slovenianWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *word :
             {"iskanje", "lastne", "zgodovina", "nastavitve", "zaloga", "zaloge", "shrani", "opusti", "izhod", "potrdi",
              "najdi", "tehtanje", "tehtnica", "tehtnice", "izpis", "cena", "receptura", "recepture", "recept", "znamka",
              "koda", "barva", "barve", "ime", "naziv", "leto", "jezik", "jeziki", "datoteke", "kolicina", "opombe",
              "komentar", "komentarji", "predogled", "vozilo", "datum", "posodobitve", "vnos", "skupina", "skupine",
              "varianta", "kvaliteta", "kvalitete", "sloj", "lastnosti", "urejanje", "naprej", "nazaj", "konec",
              "tariraj", "naslednji", "predhodni", "izberi", "mixi", "pocisti", "osnovna", "vozila", "aktualnost",
              "vizitka", "skupaj", "minimalna", "ponastavi", "preliv", "korigiraj", "zapri", "ni", "podatkov", "za",
              "je", "na", "pri", "iz", "vse", "prekini", "zgodovino", "stranka", "znamke", "uredi",
              "stolpci", "izvoz", "uvoz", "brisanje", "dodaj", "novo", "osvezi", "prenos", "verzija", "baza"})
            set.insert(QString::fromUtf8(word));
        return set;
    }();
    return words;
}

// Compares whole words and returns the first known one in lower case, or an empty string. Without
// the Unicode option a letter such as č would end a word, and "začetek" would be looked up as "za"
// and "etek".
QString knownWordIn(const QString &text, const QSet<QString> &words)
{
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QRegularExpressionMatch &match : word.globalMatch(text.toLower()))
        if (words.contains(match.captured()))
            return match.captured();
    return QString();
}

// The whole text must be the name, in capitals: "DATUM" is caught, while "Datum" is a proper
// caption. The pattern needs an underscore, as in "BAR_KODA"; names without one have to be listed.
bool isColumnName(const QString &text)
{
    static const QRegularExpression upperWithUnderscore(QStringLiteral("^[A-Z0-9]+(_[A-Z0-9]+)+$"));
    static const QSet<QString> columns = {"RECEPT", "NAZIV", "NASLOV", "NAZIV1", "NAZIV2", "VOZILO", "DATUM", "OPOMBE",
                                          "KOLICINA", "ZNAMKA", "KODA", "IME", "CENA", "GOSTOTA", "OPIS",
                                          "KOMENTAR", "VNESEL", "DTSTAMP", "SKUPINA", "ZALOGA", "MINZALOGA"};
    return upperWithUnderscore.match(text).hasMatch() || columns.contains(text);
}

// Finds the name anywhere in a text: "frm" or "Tfrm" at the start of a word with a letter after
// it, or the ending ".fr3". Case is ignored, also for that letter.
bool isClassOrFileName(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("(^|\\W)T?frm[A-Z]|\\.fr3\\b"), QRegularExpression::CaseInsensitiveOption);
    return name.match(text).hasMatch();
}

} // namespace

QList<ShownText> shownTexts(QWidget &window)
{
    QList<ShownText> texts;
    add(texts, window, "title", window.windowTitle());
    addWidget(texts, window);
    // isVisibleTo() asks whether the child would show if the window did, so the window itself need
    // not be on screen. Children that are windows, such as dialogs and popup menus, are left out;
    // menu entries come in through their actions.
    for (QWidget *child : window.findChildren<QWidget *>())
        if (child->isVisibleTo(&window) && !child->isWindow())
            addWidget(texts, *child);
    return texts;
}

QString languageFault(const QString &text, const QString &language)
{
    // Internal names are wrong in either language, so they are tested before the language is
    // looked at.
    if (isColumnName(text))
        return QStringLiteral("a column name");
    if (isClassOrFileName(text))
        return QStringLiteral("a class or file name");
    // Any language other than "S" is judged as English.
    if (language == QLatin1String("S")) {
        if (const QString word = knownWordIn(text, englishWords()); !word.isEmpty())
            return QStringLiteral("English \"%1\"").arg(word);
        return QString();
    }
    if (text.contains(QRegularExpression(QString::fromUtf8("[čšžČŠŽ]"))))
        return QStringLiteral("Slovenian letters");
    if (const QString word = knownWordIn(text, slovenianWords()); !word.isEmpty())
        return QStringLiteral("Slovenian \"%1\"").arg(word);
    return QString();
}
