#pragma once

#include "data/formula/FormulaLine.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

class DbConnection;
class TdmPigmora;

// The mixes of the formula database by name, for formulas kept in local files (history, own formulas)
// whose lines name their mixes: key, density, VOC, price, stock and group. Read once, decoded on a
// coded database.
class MixFacts
{
public:
    struct Mix
    {
        int key = 0;
        QString name;
        double density = 0;
        double voc = 0;
        double price = 0;
        double stock = 0;
        double minStock = 0;
        QString group;
    };

    MixFacts() = default;
    MixFacts(DbConnection &connection, const TdmPigmora &pigmora);
    // Mixes given as they are, without a database.
    explicit MixFacts(const QVector<Mix> &mixes);

    std::optional<Mix> byName(const QString &name) const;
    // A line for a named quantity; a mix the database does not know keeps key 0 and no density.
    FormulaLine line(const QString &name, double quantity) const;

private:
    void add(const Mix &mix);

    QHash<QString, Mix> m_byName;
};
