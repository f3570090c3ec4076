#pragma once

#include "data/query/BoundStatement.h"
#include "search/CodedCriteria.h"
#include "search/TSelectionB.h"

#include <QString>
#include <QStringList>

class DbConnection;
class TdmPigmora;

// Turns the texts of the search boxes into the keys the searches use. A text that matches no row
// gives 0 (or an empty text), which counts as a criterion not set.
class CriteriaLookups
{
public:
    // With the formula module, selection B follows its coded flag (CodedCriteria).
    explicit CriteriaLookups(DbConnection &connection, const TdmPigmora *pigmora = nullptr)
        : m_connection(connection), m_coding(pigmora) {}

    const CodedCriteria &coding() const { return m_coding; }

    int brandKey(const QString &name) const;
    // 0 for a name with "*": the search then takes the text itself.
    int colourNameKey(const QString &name) const;
    QString countryCode(const QString &name) const;
    int boxKey(const QString &description) const;
    // The position code and chip criteria as the searches compare them with the stored values.
    QString positionCodeCriterion(const QString &typed) const;
    int chipCriterion(int chip) const;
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
    // The same for the list of a selection-B box, its values plain.
    QStringList listValues(const BoundStatement &statement, TFieldsB box) const;

private:
    int intScalar(const QString &sql, const QVariantList &values) const;
    QVariant lookup(const QString &table, const QString &searchField, const QString &text, const QString &resultField) const;
    int intLookup(const QString &table, const QString &searchField, const QString &text, const QString &resultField) const;

    DbConnection &m_connection;
    CodedCriteria m_coding;
};
