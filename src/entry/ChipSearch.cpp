/*
 * Narrows a shade down through four dependent lists, the lower three filled by a query on the key
 * chosen above. Choosing a brand, code or colour name first clears the levels below it, so no
 * lower key outlives the list it came from. chooseVariant(), the last step, checks all four keys
 * and loads the shade with its chip. Calls start with OpenDataset() and go through the levels in
 * order.
 */
#include "entry/ChipSearch.h"

#include "core/error/AppError.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "entry/EntryTexts.h"

ChipSearch::ChipSearch(TdmPigmora &dm)
    : m_dm(dm)
{
}

void ChipSearch::fill(Level level, const QString &sql, const QVariantList &params)
{
    RecordSet rows;
    m_dm.OpenSql(QStringLiteral("dpTemp"), sql, rows, params);
    Choices &list = m_lists[level];
    list.clear();
    // Column 0 is the key and column 1 the text, so each query must select them in that order.
    for (int row = 0; row < rows.recordCount(); ++row)
        list.push_back({rows.value(row, 0).toInt(), rows.value(row, 1).toString()});
}

void ChipSearch::clearFrom(Level level)
{
    // Levels run in enum order: from Code, entries 1 to 3 are emptied and the brand stays.
    for (int below = level; below <= Variant; ++below) {
        m_lists[below].clear();
        m_chosen[below] = 0;
    }
    FNiansa = 0;
    m_chip.clear();
}

void ChipSearch::OpenDataset()
{
    clearFrom(Brand);
    fill(Brand, QStringLiteral("SELECT ZNAMKA, ZNA_IME FROM ZNAMKE ORDER BY ZNA_IME"), {});
}

void ChipSearch::chooseBrand(int znamka)
{
    clearFrom(Code);
    m_chosen[Brand] = znamka;
    if (znamka != 0)
        fill(Code, QStringLiteral("SELECT DISTINCT BARVA, BAR_KODA FROM BARVE WHERE ZNAMKA = ? ORDER BY BAR_KODA"), {znamka});
}

void ChipSearch::chooseCode(int barva)
{
    clearFrom(ColourName);
    m_chosen[Code] = barva;
    if (barva != 0)
        fill(ColourName, QStringLiteral("SELECT BARVA_IME, BAR_IME FROM BARVE_IMENA WHERE BARVA = ? ORDER BY BAR_IME"), {barva});
}

void ChipSearch::chooseColourName(int barvaIme)
{
    clearFrom(Variant);
    m_chosen[ColourName] = barvaIme;
    if (barvaIme != 0)
        fill(Variant, QStringLiteral("SELECT VARIANTA, VAR_IME FROM VARIANTE WHERE BARVA_IME = ? ORDER BY VAR_IME"), {barvaIme});
}

void ChipSearch::chooseVariant(int varianta)
{
    m_chosen[Variant] = varianta;
    // The old shade is dropped before any check, so canChoose() is false after a throw.
    // clearFrom() is not used because it would also empty the variant list.
    FNiansa = 0;
    m_chip.clear();
    for (int chosen : m_chosen)
        if (chosen == 0)
            throw AppError(EntryTexts::notAllChosen());
    FNiansa = m_dm.ExecQueryResult(QStringLiteral("SELECT NIANSA FROM VARIANTE WHERE VARIANTA = ?"),
                                   QStringLiteral("NIANSA"), 0, {varianta}).toInt();
    if (FNiansa <= 0) {
        FNiansa = 0; // a variant without a shade offers nothing to return
        throw AppError(EntryTexts::shadeNotFound());
    }
    RecordSet shade;
    m_dm.Open(QStringLiteral("dpNiansa"), shade, {FNiansa}); // decodes the chip of a coded database
    // A shade without a chip does not throw; the text stays empty and canChoose() stays false.
    if (shade.recordCount() > 0 && !shade.value(QStringLiteral("CHIP")).isNull())
        m_chip = shade.value(QStringLiteral("CHIP")).toString();
}
