/*
 * Reads pick-lists and formula lines from the formula database along two paths. Lists with a named
 * source go through TdmPigmora into a RecordSet, and the others run SQL directly on the
 * connection. Nothing is cached, so each call queries again; both references must outlive the
 * object.
 */
#include "local/OwnFormulaDatabase.h"

#include "core/db/DbQuery.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"

OwnFormulaDatabase::OwnFormulaDatabase(TdmPigmora &dm, DbConnection &connection)
    : m_dm(dm)
    , m_connection(connection)
{
}

// Trims before removing duplicates, so values differing only in outer spaces merge. Duplicates are
// compared with case and the sort without it: "Red" and "red" both stay, next to each other.
QStringList OwnFormulaDatabase::column(const QString &source, const QString &name) const
{
    RecordSet rows;
    m_dm.Open(source, rows);
    const int field = rows.fieldIndex(name);
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values << rows.value(row, field).toString().trimmed();
    values.removeDuplicates();
    values.sort(Qt::CaseInsensitive);
    return values;
}

// Takes the first column of the result and keeps the order of the SQL, without removing
// duplicates.
QStringList OwnFormulaDatabase::query(const QString &sql, const QVariantList &params) const
{
    DbQuery statement(m_connection, sql);
    statement.bindValues(params);
    statement.open();
    QStringList values;
    while (statement.next())
        values << statement.value(0).toString().trimmed();
    return values;
}

// The values fill OwnFormulaPickLists by position, so their order must follow its members.
OwnFormulaPickLists OwnFormulaDatabase::pickLists(const QString &languageId) const
{
    return {brands(), qualities(), basicColours(languageId), mixes()};
}

QStringList OwnFormulaDatabase::brands() const
{
    return query(QStringLiteral("SELECT ZNA_IME FROM ZNAMKE ORDER BY ZNA_IME"));
}

QStringList OwnFormulaDatabase::qualities() const
{
    return column(QStringLiteral("prvKvalitete"), QStringLiteral("IME"));
}

QStringList OwnFormulaDatabase::basicColours(const QString &languageId) const
{
    return query(QStringLiteral("SELECT PREVOD FROM BARVE_PREVODI WHERE JEZIK_ISO = ? ORDER BY PREVOD"), {languageId});
}

QStringList OwnFormulaDatabase::mixes() const
{
    return column(QStringLiteral("prvMixi"), QStringLiteral("IME"));
}

// The column positions are looked up once, before the loop over the rows.
QVector<OwnFormulaLine> OwnFormulaDatabase::formulaLines(int recept) const
{
    RecordSet rows;
    m_dm.Open(QStringLiteral("dpMixRec"), rows, {recept});
    const int name = rows.fieldIndex(QStringLiteral("IME"));
    const int quantity = rows.fieldIndex(QStringLiteral("KOLICINA"));
    QVector<OwnFormulaLine> lines;
    for (int row = 0; row < rows.recordCount(); ++row)
        lines.push_back({rows.value(row, name).toString().trimmed(), rows.value(row, quantity).toDouble()});
    return lines;
}
