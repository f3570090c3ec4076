#pragma once

#include "dataset/DatasetContent.h"

#include <QVector>

// Rebuilds the change log from the rows of a packet that still carries unmerged changes, so that each
// record shows its latest state. Each row comes with its record state (0 unchanged, 1 original of a
// modified record, 2 deleted, 4 inserted, 8 modified); a modified row names the fields it leaves
// unchanged, which keep the values of the version before it. A packet's CHANGE_LOG (triples of record
// number, number of the version it changes or 0, state) chains the versions of one record: an insert
// or an original first, then its modifications, perhaps a delete. Without a CHANGE_LOG each modified
// row belongs to the nearest unpaired original before it.
class ChangeLogAssembler
{
public:
    enum State { Original = 0x1, Deleted = 0x2, Inserted = 0x4, Modified = 0x8, Unused = 0x20 };

    // Replaces the records a reader has put into `content`, given their states and unchanged fields,
    // by the records they stand for.
    static void assemble(DatasetContent &content, const QVector<int> &changeLog, const std::vector<int> &states,
                         std::vector<QVector<bool>> &unchangedFields);

    void add(QVector<QVariant> values, int state, QVector<bool> unchanged = {});
    void setChangeLog(const QVector<int> &triples) { m_changeLog = triples; }

    // Throws DatasetError when the log names a record the packet lacks, pairs a record with itself,
    // gives a version two successors or loops.
    void assembleInto(DatasetContent &content);

private:
    struct LoggedRow
    {
        QVector<QVariant> values;
        int state = 0;
        QVector<bool> unchanged;
    };

    void linkFromChangeLog();
    void linkByPosition();
    void link(int previous, int record);

    std::vector<LoggedRow> m_rows;
    std::vector<int> m_next;     // the row holding the next version of a row, or -1
    std::vector<int> m_previous; // the row holding the version before, or -1
    QVector<int> m_changeLog;
};
