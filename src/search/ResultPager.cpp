/*
 * Moves rows from an open query into the grid's model packet by packet, keeping one further row
 * back to learn whether more follow. open() starts from a clean state, maps query columns to model
 * columns by name and loads the first packet. After that next() steps within the loaded rows or
 * pulls another packet, while previous() just moves the current row back.
 */
#include "search/ResultPager.h"

#include "core/db/DbQuery.h"
#include "dataset/RowTableModel.h"

#include <utility>

ResultPager::ResultPager(DbConnection &connection, RowTableModel &model)
    : m_connection(connection)
    , m_model(model)
{
}

ResultPager::~ResultPager() = default;

void ResultPager::open(const BoundStatement &statement)
{
    close();
    m_query = std::make_unique<DbQuery>(m_connection, statement.sql);
    m_query->bindValues(statement.params);
    m_query->open();
    m_targetColumn.clear();
    for (const DbColumn &column : m_query->columns())
        m_targetColumn << m_model.columnIndex(column.name);
    // The column map above must be complete by now, because fetchPacket() sends its rows through
    // modelRow().
    m_open = true;
    fetchPacket();
    m_currentRow = m_model.rowCount() > 0 ? 0 : -1;
}

void ResultPager::close()
{
    m_query.reset();
    m_lookahead.reset();
    m_model.clear();
    m_open = false;
    m_currentRow = -1;
    m_nextMarker = 0;
}

bool ResultPager::nextEnabled() const
{
    return m_currentRow >= 0 && (m_lookahead || m_currentRow + PacketSize < m_model.rowCount());
}

QVector<QVariant> ResultPager::modelRow(const QVector<QVariant> &values) const
{
    QVector<QVariant> row(m_model.columnCount());
    for (int i = 0; i < values.size(); ++i)
        if (m_targetColumn[i] >= 0)
            row[m_targetColumn[i]] = values[i];
    return row;
}

int ResultPager::fetchPacket()
{
    if (!m_query || !m_query->isOpen())
        return 0;
    ++m_packetsRequested;
    QVector<QVector<QVariant>> rows;
    if (m_lookahead)
        rows << *std::exchange(m_lookahead, std::nullopt);
    while (rows.size() < PacketSize && m_query->next())
        rows << modelRow(m_query->row());
    // One row more tells whether a next page exists, so its button is never enabled for nothing.
    if (rows.size() == PacketSize && m_query->next())
        m_lookahead = modelRow(m_query->row());
    if (!m_lookahead) {
        m_query->close(); // exhausted: the cursor has nothing more to give
        m_nextMarker = 1;
    }
    m_model.appendRows(rows);
    return int(rows.size());
}

void ResultPager::next()
{
    if (!nextEnabled())
        return;
    if (m_currentRow + PacketSize < m_model.rowCount()) // within what was fetched: the last page is full
        m_currentRow = qMin(m_currentRow + PacketSize, m_model.rowCount() - PacketSize);
    else
        m_currentRow += fetchPacket();
}

void ResultPager::previous()
{
    m_currentRow = qMax(0, m_currentRow - PacketSize);
}

void ResultPager::fetchUntilVisible(const std::function<int()> &visibleRows, const std::function<void()> &processEvents)
{
    // Without a lookahead row the cursor is exhausted, so the loop ends even if the grid is still
    // not full.
    while (m_open && visibleRows() < m_model.rowCount() && visibleRows() < PacketSize && m_lookahead) {
        next();
        processEvents();
    }
}
