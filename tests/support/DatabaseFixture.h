#pragma once

#include "core/db/DbConnection.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A test's own copy of the demo database with a connection to it, and short ways to run statements.
class DatabaseFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    // Every row of a statement, columns by name (upper case).
    std::vector<QVariantMap> rows(const QString &sql, const QVariantList &values = {});
    QStringList columnNames(const QString &sql, const QVariantList &values = {});
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    int count(const QString &table, const QString &condition = QStringLiteral("1 = 1"), const QVariantList &values = {});
    void exec(const QString &sql, const QVariantList &values = {});

    std::unique_ptr<TestDatabase> db;
    DbConnection connection;
};

// Runs statement texts one by one as they stand (data a test needs, schema changes).
void RunStatements(DbConnection &connection, const QStringList &statements);
