#pragma once

#include "core/db/DbColumn.h"

#include <QElapsedTimer>
#include <QString>
#include <QVector>

#include <list>
#include <optional>

namespace Firebird { class IStatement; class IMessageMetadata; class ThrowStatusWrapper; }

// Selects that a query has finished with, kept prepared by their text for the next query with the same
// text: the searches, pick-lists and formula panels run the same few statements at every keystroke and
// row, and preparing one costs about as much as running it. A kept statement runs the procedures and
// tables as they were when it was prepared, so it is kept only for a moment (maxAge): what another
// program changes is seen that long after; this program's own changes clear the cache at once.
// Only the embedded engine's statements are kept: the network client defers a statement's close, and a
// kept statement on a connection the server has cut fails with a cursor error instead of the cut.
class StatementCache
{
public:
    struct Entry
    {
        Firebird::IStatement *statement = nullptr;
        Firebird::IMessageMetadata *output = nullptr;
        QVector<DbColumn> columns;
        QElapsedTimer prepared;
    };

    static constexpr int Capacity = 48;
    static constexpr qint64 MaxAgeMs = 2000;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    std::optional<Entry> take(const QString &sql, Firebird::ThrowStatusWrapper &status);
    void put(const QString &sql, Entry entry, Firebird::ThrowStatusWrapper &status);
    void clear(Firebird::ThrowStatusWrapper &status);

    // Frees a statement and its output description, whether kept or not.
    static void release(Entry &entry, Firebird::ThrowStatusWrapper &status);

private:
    std::list<std::pair<QString, Entry>> m_entries; // the most recently kept first
    bool m_enabled = true;
};
