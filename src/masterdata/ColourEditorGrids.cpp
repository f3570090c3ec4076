/*
 * Builds the rules of the colour editor's grids as plain data: which columns are shown under which
 * heading, which are locked, which are chosen from a list and which must be filled. Each call
 * returns a new GridRules, so a caller may alter its copy. Related and composed colours share one
 * description and differ only in their key.
 */
#include "masterdata/ColourEditorGrids.h"

namespace ColourEditorGrids {

namespace {

QString s(const char *text)
{
    // The headings hold letters such as "ž" and "Č", so the source must stay saved as UTF-8.
    return QString::fromUtf8(text);
}

ShownColumn column(const char *field, const char *heading)
{
    return {s(field), s(heading)};
}

// Built during static initialisation, so no static object in another source file may call these
// functions from its constructor: the order between source files is not fixed.
const PickListColumn InfoPick{s("BARVA_INFO"), s("dpBarveInfo"), s("BARVA_INFO"), s("OPIS")};

// Related and composed colours come from the colour seek; only their information entry is typed.
GridRules linkedColours(const char *key)
{
    GridRules rules;
    rules.shown = {column("BAR_KODA", "Bar koda"), column("BAR_IME", "Ime barve"), column("BARVA_INFO", "Barva info"),
                   column("VELJA_OD", "Velja od"), column("VELJA_DO", "Velja do")};
    rules.keyField = s(key);
    // The key is locked although it is not among the shown columns.
    rules.readOnly = {s(key), s("BAR_KODA"), s("BAR_IME"), s("VELJA_OD"), s("VELJA_DO")};
    rules.pickLists = {InfoPick};
    return rules;
}

} // namespace

GridRules names()
{
    GridRules rules;
    rules.shown = {column("BAR_IME", "Ime barve"),
                   column("VODILNA", "Vod."),
                   column("DRZAVA", "Država"),
                   column("VELJA_OD", "Velja od"),
                   column("VELJA_DO", "Velja do"),
                   column("JEZIK", "Jezik"),
                   column("IS_SESTAVLJENA", "Sestavljena"),
                   column("IS_POMOZNE", "Pomožne"),
                   column("IS_PLASTICNI", "Plastični"),
                   column("MAT", "Mat"),
                   column("SIJAJ", "Sijaj"),
                   column("ST", "St"),
                   column("PRENOS", "Prenos")};
    rules.keyField = s("BARVA_IME");
    // The three IS_ columns are also listed as check boxes: they show a state that cannot be typed
    // in this grid.
    rules.readOnly = {rules.keyField, s("IS_SESTAVLJENA"), s("IS_POMOZNE"), s("IS_PLASTICNI")};
    rules.upperCase = {s("BAR_IME")};
    rules.checkBoxes = {s("IS_SESTAVLJENA"), s("IS_POMOZNE"), s("IS_PLASTICNI")};
    // In both lists the row keeps the code column, DRZAVA or JEZIK, while IME supplies the
    // readable text.
    rules.pickLists = {{s("DRZAVA"), s("dpDrzave"), s("DRZAVA"), s("IME")},
                       {s("JEZIK"), s("prvJeziki"), s("JEZIK"), s("IME")}};
    rules.required = {{s("BAR_IME"), s("Ime barve")}};
    return rules;
}

GridRules relatedColours()
{
    return linkedColours("BAR_POMOZNA");
}

GridRules composedColours()
{
    return linkedColours("BAR_SESTAVLJENA");
}

GridRules infoLinks()
{
    GridRules rules;
    rules.shown = {column("BARVA_INFO", "Barva info")};
    rules.keyField = s("BINFO_VEZA");
    // BINFO_VEZA identifies the link and is not shown, which leaves BARVA_INFO as the one column
    // to fill, and it is required.
    rules.readOnly = {rules.keyField};
    rules.pickLists = {InfoPick};
    rules.required = {{s("BARVA_INFO"), s("Barva info")}};
    return rules;
}

GridRules colourModels()
{
    GridRules rules;
    rules.shown = {column("MODEL", "Model"), column("DATOTEKA", "Datoteka"), column("DTSTAMP", "Čas spremem.")};
    rules.keyField = s("MODEL_BARVA");
    rules.readOnly = {rules.keyField};
    // The row keeps MODEL; MODEL_IME is the text beside it in the list.
    rules.pickLists = {{s("MODEL"), s("dpModeli"), s("MODEL"), s("MODEL_IME")}};
    rules.required = {{s("MODEL"), s("Model")}};
    return rules;
}

GridRules shade()
{
    GridRules rules;
    rules.shown = {column("NIANSA", "Niansa"), column("CHIP", "Chip"), column("BARVA_OSNOVNA", "Osnovna barva"),
                   column("BOSNOVNA_OPIS", "Naziv barve")};
    rules.keyField = s("NIANSA");
    // The basic colour is chosen through BARVA_OSNOVNA, so its description column is locked rather
    // than typed separately.
    rules.readOnly = {rules.keyField, s("BOSNOVNA_OPIS")};
    rules.pickLists = {{s("BARVA_OSNOVNA"), s("prvBarve_Osnovne"), s("BARVA_OSNOVNA"), s("OPIS")}};
    return rules;
}

} // namespace ColourEditorGrids
