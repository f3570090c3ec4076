#pragma once

#include "data/query/BoundStatement.h"

#include <functional>
#include <memory>
#include <optional>

#include <QVariant>
#include <QVector>

class DbConnection;
class DbQuery;
class RowTableModel;

// A search result read from its open cursor 100 rows at a time, with the paging of the result grid:
// the current row moves by pages, and rows once fetched are never asked of the database again.
class ResultPager
{
public:
    static constexpr int PacketSize = 100;

    ResultPager(DbConnection &connection, RowTableModel &model);
    ~ResultPager();

    // Opens the statement and fetches the first packet into the model (columns matched by name).
    void open(const BoundStatement &statement);
    void close();
    bool isOpen() const { return m_open; }

    // `btnSkipClick` with the next or the previous button.
    void next();
    void previous();
    // Fetches on while the grid shows fewer rows than the model holds and fewer than a page.
    void fetchUntilVisible(const std::function<int()> &visibleRows, const std::function<void()> &processEvents);

    int currentRow() const { return m_currentRow; }
    // Whether there is a page before or after the current one (the cursor is read one row ahead).
    bool previousEnabled() const { return m_currentRow > 0; }
    bool nextEnabled() const;
    int nextMarker() const { return m_nextMarker; } // 1 once every row is fetched
    int packetsRequested() const { return m_packetsRequested; }

private:
    int fetchPacket();
    QVector<QVariant> modelRow(const QVector<QVariant> &values) const;

    DbConnection &m_connection;
    RowTableModel &m_model;
    std::unique_ptr<DbQuery> m_query;
    QVector<int> m_targetColumn; // model column of each query column, -1 when the model lacks it
    bool m_open = false;
    int m_currentRow = -1;
    std::optional<QVector<QVariant>> m_lookahead; // the first row of the next packet, when there is one
    int m_nextMarker = 0;
    int m_packetsRequested = 0;
};
