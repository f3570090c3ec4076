#pragma once

#include "data/query/BoundStatement.h"

#include <QString>
#include <QStringList>

class DbConnection;

// Turns the texts of the search boxes into the keys the searches use. A text that matches no row
// gives 0 (or an empty text), which counts as a criterion not set.
class CriteriaLookups
{
public:
    explicit CriteriaLookups(DbConnection &connection) : m_connection(connection) {}

    int brandKey(const QString &name) const;
    // 0 for a name with "*": the search then takes the text itself.
    int colourNameKey(const QString &name) const;
    QString countryCode(const QString &name) const;
    int boxKey(const QString &description) const;
    int ModelFromName(int brand, const QString &modelName) const;
    int Barva_Osnovna_from_prevod(const QString &translation, const QString &languageId) const;
    int Tip_Vozila_from_prevod(const QString &translation, const QString &languageId) const;
    // `JEZIKI.JEZIK` of a language code, the language argument of the colour searches.
    int languageKey(const QString &languageId) const;
    // The administrator unlock: the typed text against the password stored for SYSDBA.
    bool isAdministratorPassword(const QString &typed) const;
    // The number of characters a text column holds (0 when the database does not say).
    int columnLength(const QString &table, const QString &column) const;

    // Column `SLIST` of every row, in the order delivered.
    QStringList listValues(const BoundStatement &statement) const;

private:
    int intScalar(const QString &sql, const QVariantList &values) const;
    QVariant lookup(const QString &table, const QString &searchField, const QString &text, const QString &resultField) const;
    int intLookup(const QString &table, const QString &searchField, const QString &text, const QString &resultField) const;

    DbConnection &m_connection;
};
