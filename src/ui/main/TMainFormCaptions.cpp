// The captions of the main window in the current language.
#include "ui/main/TMainForm.h"

#include "core/context/AppContext.h"
#include "dataset/RowTableModel.h"
#include "ui/main/FormulaPanel.h"
#include "ui/main/MainMenu.h"
#include "ui/main/ResultArea.h"
#include "ui/main/SearchButtonRow.h"
#include "ui/main/SearchPanels.h"
#include "ui/widgets/DataGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// One caption of a menu entry. The entry is the name the menu knows the item by, while key and
// fallback are both translation keys, so the fallback is never meant to be shown itself. Entry and
// key are separate because they can differ: prMIX is looked up under prMix, and prNastavitve
// shares the key of mnuNastavitve.
struct MenuCaption { const char *entry; const char *key; const char *fallback; };
// key K, fallback F: the text of K, else the text of key F.
const MenuCaption MenuCaptions[] = {
    {"mnuNastavitve", "mnuNastavitve", "Menu1"}, {"prNastavitve", "mnuNastavitve", "Menu1"},
    {"mnuDatoteke", "mnuDatoteke", "Menu2"}, {"mnuPomoc", "mnuPomoc", "Menu4"},
    {"prPigmBaze", "prPigmBaze", "Nast0"}, {"prLastneBaze", "prLastneBaze", "Nast1"},
    {"prTehtnica", "prTehtnica", "Nast3"}, {"prJezik", "prJezik", "Nast4"},
    {"prReceptiVnos", "prReceptiVnos", "Menu0"}, {"prMIX", "prMix", "Rece1"}, {"prMixCene", "prMixCene", "Rece2"},
    {"prKomentarji", "prKomentarji", "Rece4"}, {"prSifranti", "prSifranti", "Rece5"},
    {"prSifZnamk", "prSifZnamk", "Sifr0"}, {"prSifKvalitet", "prSifKvalitet", "Sifr1"},
    {"prSifJezikov", "prSifJezikov", "Sifr3"}, {"prVrsteInfo", "prVrsteInfo", "Sifr4"},
    {"prBarve_Osnovne", "prBarve_Osnovne", "prOsnBarve"}, {"prUvozSprememb", "prUvozSprememb", "mnuUvozSpremembe"},
    {"prPomoc", "prPomoc", "pomo0"}, {"prVizitka", "prVizitka", "Pomo1"}, {"prMixLastnosti", "prMixLastnosti", "LastnosMixi"},
};

// One row for lookup(), shared by the tables of actions, widgets, tooltips and columns. The table
// decides what entry names: a menu or action, a child widget's object name, or a model column.
// Unlike the fallback of MenuCaption, byDefault is text to show, not a second key.
struct KeyCaption { const char *entry; const char *key; const char *byDefault; };
// key K, default D (an empty default: the key's text as the translation gives it).
const KeyCaption ActionCaptions[] = {
    {"prHistoryList", "heListCaption", "History"}, {"prSettingsStock", "StockSettings", "Nastavitve zalog"},
    {"prIzvozLastnih", "IzvozLastnihXML", ""}, {"prUvozLastnih", "UvozLastnih", ""},
    {"prUvozLastnePripni", "UvozLastnihPripni", ""}, {"prUvozLastnePrekrij", "UvozLastnihPrekrij", ""},
    {"prMixSkupine", "MixSkupine", ""}, {"prZaloge", "StockEdit", "Stock"},
    {"prSuperfilter", "prSuperfilter", ""}, {"prEnkripcija", "prEnkripcija", ""},
    {"Preverikodiranje1", "Preverikodiranje1", ""}, {"Zakodirajbazo1", "Zakodirajbazo1", ""}, {"prSloji", "prSloji", ""},
    {"btnBoksi", "btnBoksi", ""}, {"btnDrzave", "btnDrzave", ""}, {"prInfo", "prInfo", ""},
};
// Entries are object names, so renaming a widget without changing its row here leaves it
// untranslated with no error. Controls with the same meaning share a key: lblZnamka and
// lblZnamkaLastne both take Znamka.
const KeyCaption WidgetCaptions[] = {
    {"btnMenu", "btnMenu", "Menu"}, {"btnStockEdit", "StockEdit", "Stock"}, {"btnSearch", "exeNajdi", ""},
    {"btnPrint", "Tiskanje", ""}, {"lblPigmkoda", "Pigmkoda", "Pigmcode"}, {"lblZnamka", "Znamka", ""},
    {"lblKodaBarve", "KodaBarve", ""}, {"lblOsnBarva", "prOsnBarva", ""}, {"lblBarvaIme", "lblColorName", "Color name"},
    {"lblTipZnamke", "spTipiVozil", "Tip vozila"}, {"lblReceptura", "lblReceptura", "Receptura"},
    {"lblDrzava", "Drzava", ""}, {"lblLetnik", "Year", ""}, {"lblFullsearch", "tabSearchExt", "Extended search"},
    {"lblOpombeIzpis", "lblOpombeIzpis", "Memo:"},
    {"lblZnamkaLastne", "Znamka", ""}, {"lblKodaLastne", "KodaBarve", ""}, {"lblOsnBarvaLastne", "prOsnBarva", ""},
    {"lblBarvaImeLastne", "lblColorName", "Color name"}, {"lblLetnikLastne", "Year", ""},
    {"btnLastneEdit", "rbLastne", "Edit private"}, {"lblModel", "lblModel", ""}, {"lblChip", "lblChip", ""},
    {"lblBox", "lblBox", ""}, {"lblFull", "lblFull", ""},
};
// Tooltips: key K, default D (empty: the built-in tooltip).
const KeyCaption WidgetHints[] = {
    {"btnPrev100", "hintPrev100", ""}, {"btnNext100", "hintNext100", ""}, {"btnReset", "hintReset", ""},
    {"edtFullSearch", "hintWildcard", ""},
};
// Every column caption has a default, so a grid never shows a column name.
const KeyCaption ResultColumns[] = {
    {"ZNA_IME", "colZnamka", "Znamka"}, {"BAR_KODA", "colKoda", "Koda"}, {"BAR_IME", "Barva", "Barva"},
    {"VELJA_OD", "VeljaOd", "Od"}, {"VELJA_DO", "VeljaDo", "Do"}, {"TIP_IME", "colTipIme", "Tip znamke"},
    {"BOSNOVNA_OPIS", "prOsnBarva", "Osn. barva"}, {"DRZAVA", "Drzava", "Država"}, {"BINFO_OPIS", "colBInfo", "Info"},
};
const KeyCaption VariantColumns[] = {
    {"VAR_IME", "colVarianta", "Varianta"}, {"CHIP", "colChip", "Chip"}, {"KVALITETA_IME", "colKvaliteta", "Kvaliteta ime"},
    {"SLOJ_PREVOD", "colSloj", "Sloj"}, {"RAZLICICA", "colRazlicica", "Različica"}, {"KOMENTAR_DRAVIK", "colKomentar", "Komentar"},
    {"AKTUALNOST", "Aktualnost", "Aktualnost"}, {"RECEPT", "Receptura", "Recept"}, {"PIGMKODE", "Pigmkoda", "Pigmkoda"},
};
const KeyCaption PositionColumns[] = {
    {"OPIS", "colPozicija", "Pozicija"}, {"DOPOLNILOOPIS", "colDopolnilo", "Dopolnilo"}, {"BOKSOPIS", "colBoks", "Box"},
};
// A single row still stays an array, because captionColumns() deduces its length from the array
// type.
const KeyCaption CommentColumns[] = {{"PREVOD", "colKomentar", "Komentar"}};
const KeyCaption ColourInfoColumns[] = {{"PREVOD", "colLastnostBarve", "Lastnost barve"}};

// Without a default of its own, a control keeps its built-in caption when the translation lacks the key.
QString lookup(const KeyCaption &caption, const QString &current)
{
    // Keys and entry names are plain ASCII, but the defaults hold letters such as those in
    // "Država" and "Različica", so they have to be decoded as UTF-8.
    const QString key = QLatin1String(caption.key);
    // The caller passes the text the control shows now as current. For btnSearch, whose default is
    // empty, a missing exeNajdi gives back the button's present text; for btnStockEdit a missing
    // StockEdit gives "Stock" whatever the button showed before.
    return GetTextDef(key, *caption.byDefault ? QString::fromUtf8(caption.byDefault) : current);
}

// Captions the columns that the model has and skips the others, which lets one table serve models
// with different columns. The array is taken by reference so that N is its number of rows.
template <size_t N>
void captionColumns(const KeyCaption (&captions)[N], RowTableModel &model)
{
    // The header text goes in as the current caption, but it only counts for a row with an empty
    // default, and the column tables above have none.
    for (const KeyCaption &caption : captions)
        if (const int column = model.columnIndex(QLatin1String(caption.entry)); column >= 0)
            model.setCaption(QLatin1String(caption.entry),
                             lookup(caption, model.headerData(column, Qt::Horizontal).toString()));
}

} // namespace

// Sets the texts by key, control by control, from the tables above and from single lookups. The
// tabs, menu, button row, result area, formula panel and search panels are used without a null
// check, so the window must be built first. It only replaces texts, so it can run again after a
// change of language.
void TMainForm::TranslateCaptions()
{
    // Needed for menuCaption(), which tries two keys; the other texts go through GetTextDef() with
    // one key and a default text.
    const Translator &translator = AppContext::instance().translator;
    // Tabs are addressed by position, so these three numbers must follow the order in which the
    // pages were added.
    m_pageMain->setTabText(0, GetTextDef(QStringLiteral("tabDravik"), QStringLiteral("  Iskanje")));
    m_pageMain->setTabText(1, GetTextDef(QStringLiteral("tabLastne"), QStringLiteral("   Lastne")));
    m_pageMain->setTabText(2, GetTextDef(QStringLiteral("tabZgodovina"), QStringLiteral(" Zgodovina")));
    for (const MenuCaption &caption : MenuCaptions) {
        // An entry may name an action or a whole menu. A menu's title is the text of its
        // menuAction(), so both cases end in one setText(). A name found as neither is skipped.
        QAction *action = m_menu->action(QLatin1String(caption.entry));
        if (!action && m_menu->menu(QLatin1String(caption.entry)))
            action = m_menu->menu(QLatin1String(caption.entry))->menuAction();
        // Getting the fallback key itself back means that nothing was found. For mnuDatoteke, a
        // result of "Menu2" leaves the caption alone, and any other text replaces it.
        const QString text = translator.menuCaption(QLatin1String(caption.key), QLatin1String(caption.fallback));
        if (action && text != QLatin1String(caption.fallback)) // neither key translated: the built-in caption stays
            action->setText(text);
    }
    for (const KeyCaption &caption : ActionCaptions) {
        const QString entry = QLatin1String(caption.entry);
        // Here the menu is tried before the action, and the result is used unchecked, so each
        // entry of ActionCaptions must exist in m_menu as one or the other.
        QAction *action = m_menu->menu(entry) ? m_menu->menu(entry)->menuAction() : m_menu->action(entry);
        action->setText(lookup(caption, action->text()));
    }
    // The result is set without comparing it with the fallback, so the button reads "Reset" when
    // neither key is translated.
    m_buttons->btnReset->setText(translator.menuCaption(QStringLiteral("btnReset"), QStringLiteral("Reset")));
    for (const KeyCaption &caption : WidgetCaptions) {
        // The search goes through the whole tree of children. A name that isn't found gives null,
        // which both casts pass on as null, so the row is skipped; so is a widget that is neither
        // a label nor a push button.
        QWidget *widget = findChild<QWidget *>(QLatin1String(caption.entry));
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(lookup(caption, label->text()));
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            button->setText(lookup(caption, button->text()));
    }
    for (const KeyCaption &hint : WidgetHints)
        if (QWidget *widget = findChild<QWidget *>(QLatin1String(hint.entry)))
            widget->setToolTip(lookup(hint, widget->toolTip()));
    m_buttons->actLastne->setText(GetTextDef(QStringLiteral("Copy2Lastne"), QStringLiteral("To private")));
    m_buttons->actHistory->setText(GetTextDef(QStringLiteral("lblToHistory"), QStringLiteral("V zgodovino...")));
    m_buttons->translateHints();
    // The action's own text is the default, so a missing key changes nothing, whereas the two
    // actions set above fall back to fixed texts.
    m_buttons->actTehtanje->setText(GetTextDef(QStringLiteral("Tehtanje"), m_buttons->actTehtanje->text()));
    m_formula->pages()->setTabText(0, GetTextDef(QStringLiteral("lblLastnosti"), m_formula->pages()->tabText(0)));
    m_formula->pages()->setTabText(1, GetTextDef(QStringLiteral("lblLastKoment"), QStringLiteral("My comments:")));
    m_search->setFullSearchTexts(GetTextDef(QStringLiteral("fsrImeBarve"), QStringLiteral("Ime barve")),
                                 GetTextDef(QStringLiteral("fsrKoda"), QStringLiteral("Koda")),
                                 GetTextDef(QStringLiteral("fsrZnamka"), QStringLiteral("Znamka")),
                                 GetTextDef(QStringLiteral("fsrEmpty"), QStringLiteral("Ni izbire")));
    // Both lists take the same table, so a shared column reads the same in each.
    captionColumns(ResultColumns, m_results->resultModel());
    captionColumns(ResultColumns, m_results->relatedModel());
    captionColumns(VariantColumns, m_results->variantModel());
    captionColumns(PositionColumns, m_formula->positionModel());
    captionColumns(CommentColumns, m_formula->commentModel());
    captionColumns(ColourInfoColumns, m_formula->colourInfoModel());
    // The column name and the translation key differ here: column IME is captioned by key MIX, and
    // KolicinaKg by Kolicina.
    m_formula->lineModel().setCaption(QStringLiteral("IME"), GetTextDef(QStringLiteral("MIX"), QStringLiteral("MIX")));
    m_formula->lineModel().setCaption(QStringLiteral("KolicinaKg"), GetTextDef(QStringLiteral("Kolicina"), QStringLiteral("Kolicina")));
    const QString filterInfo = GetTextDef(QStringLiteral("tbwFilterInfo"), QStringLiteral("Click here for \"filter\""));
    const QString noData = GetTextDef(QStringLiteral("tbwNoData"), QStringLiteral("<No data to display>"));
    // Reaches the grids that are children of the window at this moment, at any depth. A grid
    // created later needs these two texts set separately, or another call.
    for (DataGrid *grid : findChildren<DataGrid *>()) {
        grid->setFilterInfoText(filterInfo);
        grid->setNoDataText(noData);
    }
}
