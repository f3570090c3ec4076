#include "search/ResultPager.h"

#include "core/db/DbQuery.h"
#include "dataset/RowTableModel.h"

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
    m_open = true;
    const int fetched = fetchPacket();
    m_currentRow = m_model.rowCount() > 0 ? 0 : -1;
    m_nextEnabled = fetched >= PacketSize;
}

void ResultPager::close()
{
    m_query.reset();
    m_model.clear();
    m_open = false;
    m_currentRow = -1;
    m_previousEnabled = m_nextEnabled = false;
    m_nextMarker = 0;
}

int ResultPager::fetchPacket()
{
    if (!m_query || !m_query->isOpen())
        return 0;
    ++m_packetsRequested;
    QVector<QVector<QVariant>> rows;
    while (rows.size() < PacketSize && m_query->next()) {
        QVector<QVariant> row(m_model.columnCount());
        const QVector<QVariant> values = m_query->row();
        for (int i = 0; i < values.size(); ++i)
            if (m_targetColumn[i] >= 0)
                row[m_targetColumn[i]] = values[i];
        rows << row;
    }
    if (rows.size() < PacketSize)
        m_query->close(); // exhausted: the cursor has nothing more to give
    m_model.appendRows(rows);
    return int(rows.size());
}

void ResultPager::next()
{
    if (m_nextMarker == 1) {
        const int last = m_model.rowCount() - 1;
        const int target = qMin(m_currentRow + PacketSize, last);
        if (target <= m_currentRow || target >= last)
            m_nextEnabled = false;
        m_currentRow = qMax(target, m_currentRow);
    } else {
        const int fetched = fetchPacket();
        m_currentRow += fetched;
        if (fetched < PacketSize)
            m_nextMarker = 1;
    }
    m_previousEnabled = true;
}

void ResultPager::previous()
{
    m_currentRow = qMax(0, m_currentRow - PacketSize);
    if (m_currentRow == 0)
        m_previousEnabled = false;
    m_nextEnabled = true;
}

void ResultPager::fetchUntilVisible(const std::function<int()> &visibleRows, const std::function<void()> &processEvents)
{
    while (m_open && visibleRows() < m_model.rowCount() && visibleRows() < PacketSize && m_nextMarker != 1) {
        next();
        processEvents();
    }
}
