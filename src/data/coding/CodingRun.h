#pragma once

#include "data/coding/CodedTables.h"

#include <QElapsedTimer>
#include <QString>

class ColumnCoder;
class DbConnection;
class DbQuery;

// The administrator's conversion of a plain formula database into its coded form: every protected
// column of every row is coded, checked by decoding it again, and written back row by row; then the
// coded flag is set. All of it, the flag included, is one transaction: a stop, an error or a value the
// code page cannot hold undoes the whole run, so the database is never left partly coded.
class CodingRun
{
public:
    enum class Outcome { Coded, AlreadyCoded, Stopped, Failed };

    struct Options
    {
        bool verify = true;   // count the values that decode back equal (ok) and those that do not
        int statusEvery = 100; // the status is refreshed when a table's rows done are a multiple of this
    };

    // What the run tells its window (or the command line) as it goes; by default nobody listens.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void log(const QString &) {}
        virtual void status(const QString & /*counts*/, const QString & /*position*/) {}
        virtual void tableStarted(const QString &) {}
        virtual void tableEnded() {}
        // After each row, with the rows done in the whole run; true ends the run (the stop was confirmed).
        virtual bool stopConfirmed(qint64 /*rowsDone*/) { return false; }
    };

    CodingRun(DbConnection &connection, const ColumnCoder &coder);

    // The rows of every coded table: the progress maximum.
    qint64 rowTotal();
    Outcome run(const Options &options, Observer &observer);

    int okCount() const { return m_ok; }
    int errorCount() const { return m_errors; }
    // Why the run failed, for the operator.
    const QString &failure() const { return m_failure; }
    // Whole seconds as hours, minutes and seconds.
    static QString elapsedText(qint64 milliseconds);

private:
    bool storedFlag();
    bool codeTable(const CodedTable &table, const Options &options, Observer &observer);
    QVariant codedValue(const QVariant &plain, const CodedTable &table, const QString &column, bool verify,
                        Observer &observer);
    qint64 rowCount(const QString &table);

    DbConnection &m_connection;
    const ColumnCoder &m_coder;
    QElapsedTimer m_runTimer;
    qint64 m_rowsDone = 0;
    int m_ok = 0;
    int m_tableOk = 0;
    int m_errors = 0;
    QString m_failure;
};
