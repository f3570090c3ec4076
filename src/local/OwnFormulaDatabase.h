#pragma once

#include "local/OwnFormulaStore.h"

#include <QStringList>

class DbConnection;
class TdmPigmora;

// The fixed pick-lists of the own-formula screens.
struct OwnFormulaPickLists
{
    QStringList brands;
    QStringList qualities;
    QStringList basicColours;
    QStringList mixes;
};

// What the own-formula screens read from the formula database: the pick-lists of the entry screen
// and the lines of a database formula to copy. Coded names and quantities come back decoded.
class OwnFormulaDatabase
{
public:
    OwnFormulaDatabase(TdmPigmora &dm, DbConnection &connection);

    // All four lists; basic colours in the language `languageId` (JEZIK_ISO).
    OwnFormulaPickLists pickLists(const QString &languageId) const;
    QStringList brands() const;
    QStringList qualities() const;
    // Basic colour names in the language `languageId` (JEZIK_ISO).
    QStringList basicColours(const QString &languageId) const;
    QStringList mixes() const;
    // The formula's lines in the database's order: the mix's name and the quantity.
    QVector<OwnFormulaLine> formulaLines(int recept) const;

private:
    QStringList column(const QString &source, const QString &name) const;
    QStringList query(const QString &sql, const QVariantList &params = {}) const;

    TdmPigmora &m_dm;
    DbConnection &m_connection;
};
