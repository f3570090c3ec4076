/*
 * Resolves the texts of the search boxes into keys with single-value queries and reads the pick
 * lists. Empty text is answered without a query, and a missing row becomes 0 or an empty text when
 * the result is converted. Selection B values pass through m_coding on the way: criteria are coded
 * before the comparison, listed boxes and position codes decoded after reading.
 */
#include "search/CriteriaLookups.h"

#include "core/auth/StoredPassword.h"
#include "core/db/DbQuery.h"

int CriteriaLookups::intScalar(const QString &sql, const QVariantList &values) const
{
    DbQuery query(m_connection, sql);
    return query.scalar(values).toInt();
}

// Table and column names cannot be bound as parameters, so they are pasted into the statement and
// only the text is bound. When several rows match, no order decides which one is taken.
QVariant CriteriaLookups::lookup(const QString &table, const QString &searchField, const QString &text,
                                 const QString &resultField) const
{
    if (text.isEmpty())
        return {};
    // Names are this class's own; the text is widened so that a long one finds nothing instead of failing.
    DbQuery query(m_connection, QStringLiteral("select first 1 %1 from %2 where %3 = cast(? as varchar(1000))")
                                    .arg(resultField, table, searchField));
    return query.scalar({text});
}

int CriteriaLookups::intLookup(const QString &table, const QString &searchField, const QString &text,
                               const QString &resultField) const
{
    return lookup(table, searchField, text, resultField).toInt();
}

int CriteriaLookups::brandKey(const QString &name) const
{
    return intLookup(QStringLiteral("ZNAMKE"), QStringLiteral("ZNA_IME"), name, QStringLiteral("ZNAMKA"));
}

int CriteriaLookups::colourNameKey(const QString &name) const
{
    // Tested before the lookup, so even a stored name that contains a star gives no key.
    if (name.contains(QLatin1Char('*')))
        return 0;
    return intLookup(QStringLiteral("BARVE_IMENA"), QStringLiteral("BAR_IME"), name, QStringLiteral("BARVA_IME"));
}

QString CriteriaLookups::countryCode(const QString &name) const
{
    // The key is a text here, so intLookup() does not fit; trimming removes any padding of the
    // column.
    return lookup(QStringLiteral("DRZAVE"), QStringLiteral("IME"), name, QStringLiteral("DRZAVA")).toString().trimmed();
}

int CriteriaLookups::boxKey(const QString &description) const
{
    return intLookup(QStringLiteral("BOKSI"), QStringLiteral("OPIS"), m_coding.storedText(description), QStringLiteral("BOKS"));
}

// While the database is plain the text passes untouched, blanks and case included. Otherwise "
// ab1" is coded as "AB1".
QString CriteriaLookups::positionCodeCriterion(const QString &typed) const
{
    // The searches compare upper-cased codes; coding the upper-cased text keeps that for the letters and
    // digits position codes are made of.
    return m_coding.active() ? m_coding.storedText(typed.trimmed().toUpper()) : typed;
}

int CriteriaLookups::chipCriterion(int chip) const
{
    return m_coding.storedChip(chip);
}

int CriteriaLookups::ModelFromName(int brand, const QString &modelName) const
{
    if (modelName.isEmpty())
        return 0;
    // The model is sought within one brand, so the brand's key has to be resolved first.
    return intScalar(QStringLiteral("select MODEL from MODELI where ZNAMKA = ? and MODEL_IME = cast(? as varchar(1000))"), {brand, modelName});
}

int CriteriaLookups::Barva_Osnovna_from_prevod(const QString &translation, const QString &languageId) const
{
    if (translation.isEmpty())
        return 0;
    // Only translations in the given language are compared, so this must be the language the list
    // was filled in.
    return intScalar(QStringLiteral("select BARVA_OSNOVNA from BARVE_PREVODI where PREVOD = cast(? as varchar(1000)) and JEZIK_ISO = ?"),
                     {translation, languageId});
}

int CriteriaLookups::Tip_Vozila_from_prevod(const QString &translation, const QString &languageId) const
{
    if (translation.isEmpty())
        return 0;
    return intScalar(QStringLiteral("select TIP_ZNAMKE from TIPI_PREVODI where PREVOD = cast(? as varchar(1000)) and JEZIK_ISO = ?"),
                     {translation, languageId});
}

int CriteriaLookups::languageKey(const QString &languageId) const
{
    return intLookup(QStringLiteral("JEZIKI"), QStringLiteral("JEZIK_ISO"), languageId, QStringLiteral("JEZIK"));
}

bool CriteriaLookups::isAdministratorPassword(const QString &typed) const
{
    return StoredPassword::matches(m_connection, QStringLiteral("SYSDBA"), typed);
}

QStringList CriteriaLookups::listValues(const BoundStatement &statement) const
{
    DbQuery query(m_connection, statement.sql);
    query.bindValues(statement.params);
    query.open();
    QStringList values;
    // Resolved once, after open(), instead of by name for every row.
    const int column = query.columnIndex(QStringLiteral("SLIST"));
    // Order and duplicates stay as delivered, and a null becomes an empty entry.
    while (query.next())
        values << query.value(column).toString().trimmed();
    return values;
}

// The values are read and trimmed by the other overload before they are decoded. Nothing sorts
// them again afterwards, so the order is still the one the database delivered.
QStringList CriteriaLookups::listValues(const BoundStatement &statement, TFieldsB box) const
{
    const QStringList values = listValues(statement);
    // Chips arrive decoded from their statement; formula numbers are not coded.
    return box == TFieldsB::flBox || box == TFieldsB::flPigmkoda ? m_coding.plainTexts(values) : values;
}

// In Firebird's system tables a column only names its domain, in RDB$FIELD_SOURCE; the length
// stands with the domain in RDB$FIELDS. Names declared without quotes are stored in upper case, so
// they must be passed that way.
int CriteriaLookups::columnLength(const QString &table, const QString &column) const
{
    return intScalar(QStringLiteral("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF "
                                    "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                    "where RF.RDB$RELATION_NAME = ? and RF.RDB$FIELD_NAME = ?"),
                     {table, column});
}
