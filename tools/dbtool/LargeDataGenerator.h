#pragma once

#include <QString>

class DbConnection;

// Adds generated colours to a demo database for the benchmarks: colour names over the demo's brands,
// each with a variant, its own shade and position, a 2K formula and for every second name a WB one.
// Millions of rows go in through external tables in bulkFolder (one the engine's ExternalFileAccess
// allows), with the plain indexes and the trigram triggers off while they load.
class LargeDataGenerator
{
public:
    struct Counts
    {
        int colourNames = 0;
        int formulas = 0;
        long long lines = 0;
    };

    LargeDataGenerator(DbConnection &connection, const QString &bulkFolder)
        : m_connection(connection), m_bulkFolder(bulkFolder) {}

    Counts generate(int colourNames);

private:
    DbConnection &m_connection;
    QString m_bulkFolder;
};
