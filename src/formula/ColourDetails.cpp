/*
 * Fills a table model for each detail list by running a parameterised query on the connection; the
 * bound values stand in the order of the question marks. Variants, positions and comments also
 * pass a row decoder, through which the data module decodes the loaded rows. Without a data module
 * that decoder is empty and the rows arrive as stored.
 */
#include "formula/ColourDetails.h"

#include "core/db/DbQuery.h"
#include "data/TdmPigmora.h"
#include "data/provider/FormulaDataSources.h"

void ColourDetails::variants(int colourName, const QString &languageId, int recept, const QString &positionCode,
                             int chip, RowTableModel &model)
{
    loadQueryRows(m_connection,
                  {QStringLiteral("select * from SELECT_VARIANTE(?, ?, ?, ?, ?) order by VARIANTA, KVALITETA_IME"),
                   {colourName, languageId, recept, positionCode, chip}},
                  model, decoder(VariantCodings()));
}

void ColourDetails::relatedColours(int colourName, int language, RowTableModel &model)
{
    loadQueryRows(m_connection, {QStringLiteral("select * from SELECT_DOPOLNILNE(?, ?)"), {colourName, language}}, model);
}

void ColourDetails::colourInformation(int colourName, const QString &languageId, RowTableModel &model)
{
    // The language test sits in the join, not in WHERE, so information without a translation still
    // gives a row, with PREVOD null. The language is therefore bound before the colour name.
    loadQueryRows(m_connection,
                  {QStringLiteral("SELECT distinct A.BARVA_IME, A.BARVA_INFO, BP.PREVOD FROM BINFO_VEZE A "
                                  "LEFT JOIN BARVE_INFO B ON B.BARVA_INFO = A.BARVA_INFO "
                                  "LEFT JOIN BINFO_PREVODI BP ON BP.BARVA_INFO = B.BARVA_INFO AND BP.JEZIK_ISO = ? "
                                  "WHERE A.BARVA_IME = ?"),
                   {languageId, colourName}},
                  model);
}

void ColourDetails::positions(int shade, RowTableModel &model)
{
    loadQueryRows(m_connection, {QStringLiteral("select * from GET_LASTNOSTI(?) order by OPIS"), {shade}}, model,
                  decoderOf(QStringLiteral("dpPozicije")));
}

void ColourDetails::comments(int recept, const QString &languageId, RowTableModel &model)
{
    // The inner join leaves out a comment that has no translation in this language, unlike the
    // outer joins in colourInformation().
    loadQueryRows(m_connection,
                  {QStringLiteral("select KP.PREVOD from REC_KOMENTARJI RK "
                                  "join KOMENTARJI_PREVODI KP on KP.KOMENTAR = RK.KOMENTAR and KP.JEZIK_ISO = ? "
                                  "where RK.RECEPT = ?"),
                   {languageId, recept}},
                  model, decoderOf(QStringLiteral("dpRecKomentarji")));
}

RowDecoder ColourDetails::decoder(const ColumnCodings &codings) const
{
    if (!m_pigmora)
        return {};
    // The codings are copied into the closure, so it does not depend on the caller's object. The
    // data module is held by plain pointer and has to live as long as the decoder.
    return [pigmora = m_pigmora, codings](const QStringList &columns, QVector<QVariant> &row) {
        pigmora->DecodeRow(columns, row, codings);
    };
}

RowDecoder ColourDetails::decoderOf(const QString &dataSource) const
{
    return m_pigmora ? decoder(m_pigmora->dataSource(dataSource).codings()) : RowDecoder();
}

ColourDetails::Freshness ColourDetails::receptFreshness(int recept)
{
    DbQuery query(m_connection, QStringLiteral("select AKTUALNOST, AKTIVNOST from RECEPTI where RECEPT = ?"));
    query.bindValue(0, recept);
    query.open();
    // When no row has this RECEPT, both values stay invalid QVariants, so callers must expect
    // them.
    Freshness freshness;
    if (query.next())
        freshness = {query.row().value(0), query.row().value(1)};
    return freshness;
}
