#pragma once

#include "core/db/ConnectionParams.h"
#include "core/db/StatementCache.h"

#include <QString>
#include <functional>
#include <vector>

namespace Firebird { class IAttachment; class ITransaction; class ThrowStatusWrapper; }
class CodePage;
class DbQuery;

// The one connection to a Firebird database. Reads outside an explicit transaction run in a
// long-lived read-only read-committed transaction, so cursors stay open between fetches;
// writes outside one commit at once. Explicit transactions are read-committed and wait on locks.
class DbConnection
{
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    void open(const ConnectionParams &params);
    void close();
    bool isOpen() const { return m_attachment != nullptr; }
    const ConnectionParams &params() const { return m_params; }

    // Statement texts and text blobs travel in the connection's character set (Firebird converts
    // them to and from it), unlike parameters and columns, which every statement exchanges as UTF-8.
    QByteArray encodeInCharset(QStringView text) const;
    QString decodeInCharset(QByteArrayView bytes) const;

    // Creates an empty dialect 3 database with UTF8 as its default character set.
    static void createDatabase(const ConnectionParams &params, int pageSize = 16384);

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transaction != nullptr; }

    // Runs a statement text as it stands, without preparing it (scripts, DDL).
    void executeImmediate(const QString &sql);

    // For DbQuery: the transaction a cursor reads in, and one that a write runs in.
    Firebird::IAttachment *attachment() const { return m_attachment; }
    Firebird::ITransaction *readTransaction();
    // Calls work with the explicit transaction, or with a fresh one committed right after.
    void withWriteTransaction(const std::function<void(Firebird::ITransaction *)> &work);

    Firebird::ThrowStatusWrapper &status();

    StatementCache &statements() { return m_statements; }

    void registerQuery(DbQuery *query);
    void unregisterQuery(DbQuery *query);

private:
    Firebird::ITransaction *startFbTransaction(bool readOnly);
    void closeCursorsIn(Firebird::ITransaction *transaction);
    void endReadTransaction();

    ConnectionParams m_params;
    const CodePage *m_blobCodePage = nullptr; // null: UTF-8 (or a set that leaves the bytes as they are)
    Firebird::ThrowStatusWrapper *m_status;
    Firebird::IAttachment *m_attachment = nullptr;
    Firebird::ITransaction *m_transaction = nullptr;
    Firebird::ITransaction *m_readTransaction = nullptr;
    std::vector<DbQuery *> m_queries;
    StatementCache m_statements;
};
