/*
 * Describes the master data screens as data: provider, search fields, grid rules and, for some, a
 * detail grid joined to the main row. The descriptions are assembled on the first call of all()
 * and kept from then on, and named() picks one of them by its name. Rules that hold for all
 * screens, such as locking keys, are added in one pass after the single descriptions are complete.
 */
#include "masterdata/MasterDataScreen.h"

#include "core/error/AppError.h"

namespace MasterDataScreens {

namespace {

QString s(const char *text)
{
    // Headings hold letters such as "š" and "č", so the source must stay saved as UTF-8.
    return QString::fromUtf8(text);
}

ShownColumn column(const char *field, const char *heading, const char *textKey = nullptr)
{
    // Without a text key the third member is an empty string; only the brands and their models
    // pass one.
    return {s(field), s(heading), textKey ? s(textKey) : QString()};
}

RequiredInput required(const char *field, const char *displayName)
{
    return {s(field), s(displayName)};
}

// These shared columns are initialised from top to bottom before describe() uses them. A column
// that needs another heading is written out in its screen instead, as the layers do with DTSTAMP.
const ShownColumn Vnesel = column("VNESEL", "Vnesel");
const ShownColumn Changed = column("DTSTAMP", "Čas spremembe");
const ShownColumn Language = column("JEZIK_ISO", "Jezik");
const ShownColumn Translation = column("PREVOD", "Prevod");
// The row keeps JEZIK_ISO and the list shows IME. The provider is the one the languages screen
// edits, so that screen maintains the choices offered here.
const PickListColumn LanguagePick{s("JEZIK_ISO"), s("prvJeziki"), s("JEZIK_ISO"), s("IME")};

// Translations of a row by language: the language is a pick-list and must be chosen.
DetailGrid translations(const char *provider, const char *joinField, const QVector<ShownColumn> &shown,
                        bool translationRequired)
{
    // The join column is not locked here; the closing loop of describe() does that for each
    // detail.
    DetailGrid detail;
    detail.provider = s(provider);
    detail.joinField = s(joinField);
    detail.description = s("Prevodi");
    detail.rules.shown = shown;
    detail.rules.pickLists = {LanguagePick};
    detail.rules.required = {required("JEZIK_ISO", "Jezik")};
    // The comments and the basic colours ask for the text as well; for layers, properties and
    // brand types a row with only its language is accepted.
    if (translationRequired)
        detail.rules.required << required("PREVOD", "Prevod");
    return detail;
}

MasterDataScreen screen(const QString &name, const QString &title, const QString &titleAction, const QString &provider,
                        const QString &locateNumber, const QString &locateName, bool searchPanel)
{
    // Six texts in a row are passed by position, so swapping two of them compiles without
    // complaint: name, title, title action, provider, then the number and name fields of the
    // search.
    MasterDataScreen described;
    described.name = name;
    described.title = title;
    described.titleAction = titleAction;
    described.provider = provider;
    described.locateNumber = locateNumber;
    described.locateName = locateName;
    // The two screens without a search panel, qualities and brand types, also leave both search
    // fields empty.
    described.searchPanel = searchPanel;
    return described;
}

QVector<MasterDataScreen> describe()
{
    // Appending stores a copy, so each screen must be complete before it goes into the list; a
    // later change to the local variable would be lost.
    QVector<MasterDataScreen> screens;

    MasterDataScreen languages = screen(s("TfrmJeziki"), s("Jeziki"), {}, s("prvJeziki"), s("JEZIK"), s("IME"), true);
    languages.rules.shown = {column("JEZIK_ISO", "ISO"), column("IME", "Ime"), Vnesel, Changed, column("KODA", "Koda")};
    // The key JEZIK is not shown. The ISO code beside it is an ordinary typed column, which is why
    // it has to be required.
    languages.rules.keyField = s("JEZIK");
    languages.rules.required = {required("JEZIK_ISO", "ISO"), required("IME", "Ime")};
    screens << languages;

    MasterDataScreen qualities = screen(s("TfrmKvalitete"), s("Kvalitete"), {}, s("prvKvalitete"), {}, {}, false);
    qualities.rules.shown = {column("KVALITETA", "Kvaliteta"), column("IME", "Ime"), column("OPIS", "Opis")};
    qualities.rules.keyField = s("KVALITETA");
    qualities.rules.required = {required("IME", "Ime"), required("OPIS", "Opis")};
    screens << qualities;

    // The country code is the key itself: typed for a new country, fixed once it is stored.
    MasterDataScreen countries = screen(s("TfrmDrzave"), s("Države"), {}, s("dpDrzave"), s("DRZAVA"), s("IME"), true);
    countries.rules.shown = {column("DRZAVA", "Država"),
                             column("DRZAVA3", "Država ISO"),
                             column("IME", "Ime države"),
                             column("JE_EU", "je EU"),
                             column("JE_EMU", "je EMU"),
                             Vnesel,
                             Changed};
    countries.rules.keyField = s("DRZAVA");
    // Being listed here also exempts the key from the closing loop, which would otherwise lock it
    // and make a new country impossible to enter.
    countries.rules.insertOnly = {s("DRZAVA")};
    countries.rules.upperCase = {s("DRZAVA"), s("DRZAVA3")};
    countries.rules.checkBoxes = {s("JE_EU"), s("JE_EMU")};
    // A new country starts with both boxes at 0, so neither mark is left without a value when the
    // user does not touch it.
    countries.rules.defaults = {{s("JE_EU"), 0}, {s("JE_EMU"), 0}};
    countries.rules.required = {required("DRZAVA", "Država"), required("IME", "Ime države")};
    screens << countries;

    MasterDataScreen boxes = screen(s("TfrmBoksi"), s("Boksi"), {}, s("dpBoksi"), s("BOKS"), s("OPIS"), true);
    boxes.rules.shown = {column("OPIS", "Opis boksa"), Vnesel, Changed};
    boxes.rules.keyField = s("BOKS");
    boxes.rules.required = {required("OPIS", "Opis boksa")};
    screens << boxes;

    // Searching supplements by number uses their key.
    MasterDataScreen supplements =
        screen(s("TfrmDopolnila"), s("Dopolnila"), {}, s("dpDopolnila"), s("DOPOLNILO"), s("IME"), true);
    supplements.rules.shown = {column("OPIS", "Opis"), Vnesel, Changed};
    supplements.rules.keyField = s("DOPOLNILO");
    supplements.rules.required = {required("OPIS", "Opis")};
    screens << supplements;

    MasterDataScreen variantNames =
        screen(s("TfrmVARIANTE_IMENA"), s("Šifrant variant"), {}, s("dpVariante_Imena"), s("VAR_IME"), s("OPIS"), true);
    variantNames.rules.shown = {column("VAR_IME", "Varianta"), column("OPIS", "Opis")};
    // The key differs from the code the user sees: RECORD_ID gets locked, while VAR_IME stays
    // editable and can be corrected after it is stored.
    variantNames.rules.keyField = s("RECORD_ID");
    variantNames.rules.upperCase = {s("VAR_IME")};
    variantNames.rules.required = {required("VAR_IME", "Varianta")};
    screens << variantNames;

    // Searching layers by number uses their key.
    MasterDataScreen layers = screen(s("TfrmSloji"), s("Sloji"), {}, s("dpSloji"), s("SLOJ"), s("IME"), true);
    layers.rules.shown = {column("IME", "Ime"), column("OPIS", "Opis"), Vnesel, column("DTSTAMP", "Dtstamp")};
    layers.rules.keyField = s("SLOJ");
    layers.rules.required = {required("IME", "Ime")};
    // SLOJ ties the translations to the focused layer. It is not among the shown columns, since
    // its value comes from the main row.
    layers.detail =
        translations("dpSlojiPrevodi", "SLOJ", {Language, Translation, Vnesel, column("DTSTAMP", "Dtstamp")}, false);
    screens << layers;

    MasterDataScreen properties =
        screen(s("TfrmLastnosti"), s("Lastnosti"), {}, s("prvLastnosti"), s("LASTNOST"), s("OPIS"), true);
    // The key is shown under the heading ID but cannot be typed, because the closing loop locks
    // it.
    properties.rules.shown = {column("LASTNOST", "ID"), column("OPIS", "Opis")};
    properties.rules.keyField = s("LASTNOST");
    properties.rules.required = {required("OPIS", "Opis")};
    properties.detail = translations("prvLastnosti_Prevodi", "LASTNOST", {Language, Translation}, false);
    screens << properties;

    MasterDataScreen infoKinds = screen(s("TfrmTipInfo"), s("Vrste informacij"), s("prVrsteInfo"), s("prvTipInfo"),
                                        s("TIPINFO_ID"), s("VRSTA"), true);
    infoKinds.rules.shown = {column("TIPINFO_ID", "ID"), column("VRSTA", "Vrsta"), Language,
                             column("JEZIK_IME", "Ime jezika")};
    infoKinds.rules.keyField = s("TIPINFO_ID");
    // The language belongs to the main row itself here, so the list of languages sits in the main
    // grid and the screen has no detail.
    infoKinds.rules.pickLists = {LanguagePick};
    infoKinds.rules.required = {required("VRSTA", "Vrsta"), required("JEZIK_ISO", "Jezik")};
    screens << infoKinds;

    MasterDataScreen comments = screen(s("TfrmKomentarji"), s("Komentarji"), s("prKomentarji"), s("prvKomentarji"),
                                       s("KOMENTAR"), s("OPIS"), true);
    comments.rules.shown = {column("KOMENTAR", "Komentar"), column("OPIS", "Opis komentarja")};
    comments.rules.keyField = s("KOMENTAR");
    comments.rules.required = {required("OPIS", "Opis komentarja")};
    // The last argument makes the translated text required along with the language.
    comments.detail = translations("prvKomentarji_Prevodi", "KOMENTAR", {Translation, Language}, true);
    screens << comments;

    MasterDataScreen basicColours = screen(s("TfrmBarveOsnovne"), s("Osnovne barve"), {}, s("prvBarve_Osnovne"),
                                           s("BARVA_OSNOVNA"), s("OPIS"), true);
    basicColours.rules.shown = {column("BARVA_OSNOVNA", "ID"), column("OPIS", "Opis"), column("METALIC", "Metalic")};
    basicColours.rules.keyField = s("BARVA_OSNOVNA");
    basicColours.rules.checkBoxes = {s("METALIC")};
    // A new basic colour counts as not metallic until the box is ticked.
    basicColours.rules.defaults = {{s("METALIC"), 0}};
    basicColours.rules.required = {required("OPIS", "Opis")};
    basicColours.detail = translations("prvBarve_Prevodi", "BARVA_OSNOVNA", {Language, Translation}, true);
    screens << basicColours;

    MasterDataScreen brands = screen(s("TfrmZnamke"), s("Znamke"), {}, s("prvZnamke"), s("ZNAMKA"), s("ZNA_IME"), true);
    brands.rules.shown = {column("ZNA_IME", "Znamka", "colZnamka"), column("TIP_ZNAMKE", "Tip znamke", "colTipIme"),
                          column("DATOTEKA", "Datoteka", "Datoteka")};
    brands.rules.keyField = s("ZNAMKA");
    brands.rules.upperCase = {s("ZNA_IME")};
    // The choices come from the provider that the brand types screen edits, so a type has to exist
    // there before a brand can use it; TIP_ZNAMKE is required below.
    brands.rules.pickLists = {{s("TIP_ZNAMKE"), s("dpZnamkeTipi"), s("TIP_ZNAMKE"), s("TIP_IME")}};
    brands.rules.documentField = s("DATOTEKA");
    brands.rules.required = {required("ZNA_IME", "Znamka"), required("TIP_ZNAMKE", "Tip znamke")};
    // The models are written out instead of using translations(): they have a key, a document
    // column and capitals of their own, and no language.
    DetailGrid models;
    models.provider = s("dpModeli");
    models.joinField = s("ZNAMKA");
    models.description = s("Modeli");
    models.rules.shown = {column("MODEL_IME", "Model", "Model"), column("DATOTEKA", "Datoteka", "Datoteka"),
                          column("VNESEL", "Vnesel", "UserImported"), column("DTSTAMP", "Dtstamp", "Dtstamp")};
    models.rules.keyField = s("MODEL");
    models.rules.upperCase = {s("MODEL_IME")};
    models.rules.documentField = s("DATOTEKA");
    models.rules.required = {required("MODEL_IME", "Model")};
    // No other detail described here sets this.
    models.reReadAfterPost = true;
    // This copies the models, so their rules have to be complete by now.
    brands.detail = models;
    screens << brands;

    MasterDataScreen vehicleTypes = screen(s("TfrmZnamkeTipi"), s("Tipi znamk"), {}, s("dpZnamkeTipi"), {}, {}, false);
    vehicleTypes.rules.shown = {column("TIP_IME", "Tip znamke")};
    vehicleTypes.rules.keyField = s("TIP_ZNAMKE");
    vehicleTypes.rules.required = {required("TIP_IME", "Tip znamke")};
    vehicleTypes.detail = translations("dpTipiPrevod", "TIP_ZNAMKE",
                                       {Language, Translation, Vnesel, column("DTSTAMP", "Dtstamp")}, false);
    screens << vehicleTypes;

    // Keys the database gives are never typed; a detail's join column is filled from its main row.
    for (MasterDataScreen &screen : screens) {
        // For languages this locks JEZIK; for countries DRZAVA is insert-only and stays open for a
        // new row. The loop variable hides the function screen(), which therefore cannot be called
        // inside the loop.
        if (!screen.rules.insertOnly.contains(screen.rules.keyField))
            screen.rules.readOnly << screen.rules.keyField;
        // Screens without a detail are passed over. For brands this locks ZNAMKA in the models
        // grid, so a model cannot be moved to another brand by typing.
        if (screen.detail)
            screen.detail->rules.readOnly << screen.detail->joinField;
    }
    return screens;
}

} // namespace

const QVector<MasterDataScreen> &all()
{
    // Built once, on the first call, when the constants above already exist. References to its
    // elements stay valid until the program ends, because the list is const and never grows.
    static const QVector<MasterDataScreen> screens = describe();
    return screens;
}

const MasterDataScreen &named(const QString &name)
{
    // Names are compared exactly, letter case included, and the result refers to the shared
    // description, not to a copy.
    for (const MasterDataScreen &screen : all())
        if (screen.name == name)
            return screen;
    // An unknown name throws, so callers never receive an empty description.
    throw AppError(QStringLiteral("Ni zaslona %1").arg(name));
}

} // namespace MasterDataScreens
