#pragma once

#include <QHash>
#include <QString>

#include <optional>

class DbConnection;

// The facts of mixes the weighing looks up in MIXI, and the prices of the mix groups. Without a
// connection it knows no mix.
class MixCatalog
{
public:
    struct Mix
    {
        int key = 0;
        QString name;
        double density = 0;
        double voc = 0;
        double price = 0;
        QString group;
    };

    MixCatalog() = default;
    explicit MixCatalog(DbConnection &connection);

    std::optional<Mix> byKey(int mix) const;
    // MIX_SKUPINE.CENA of the group, 0 when there is no such group.
    double groupPrice(const QString &group) const;

private:
    DbConnection *m_connection = nullptr;
    QHash<QString, double> m_groupPrices;
};
