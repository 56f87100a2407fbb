/*
 * Sets up a bare SQLite connection in a temporary directory with the storage's statement, counter
 * and transaction helpers on top, for tests that need no full storage. Rows go in and out through
 * cached prepared queries, each checked right after it runs. The writesDiscarded signal is counted
 * in m_discarded, so a test can tell how often writes were dropped.
 */
#pragma once

#include "StorageTestSupport.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/SqlErrorText.h"
#include "impl/TransactionAutomator.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// The storage's shared machinery on a connection of its own, with one small
// table T (ID, NAME unique) and a child table C referring to it.
class RawStorageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("raw.db");
        // The path doubles as the connection name, by which execOnConnection finds this
        // connection.
        m_database = QSqlDatabase::addDatabase("QSQLITE", m_path);
        m_database.setDatabaseName(m_path);
        ASSERT_TRUE(m_database.open());
        ASSERT_TRUE(storage_test::execOnConnection(m_path, "PRAGMA foreign_keys = ON"));
        // m_needs receives a plain pointer to the counter, so the counter is created first and
        // released last.
        m_counter = std::make_unique<storage_impl::EntityIdCounterDaoImpl>(&m_database);
        m_needs = std::make_unique<storage_impl::DaoImplNeeds>(&m_database, m_counter.get());
        m_needs->execSqlQuery("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT UNIQUE)");
        m_needs->execSqlQuery(
            "CREATE TABLE C (ID INTEGER PRIMARY KEY, PARENT INTEGER, FOREIGN KEY (PARENT) "
            "REFERENCES T (ID))");
        QObject::connect(automator(), &storage_impl::TransactionAutomator::writesDiscarded,
                         [this]() { ++m_discarded; });
    }

    void TearDown() override
    {
        // The helpers and their cached queries go before the connection, and the member handle is
        // cleared before removeDatabase, which would otherwise warn that the connection is still
        // in use.
        m_needs.reset();
        m_counter.reset();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_path);
    }

    storage_impl::TransactionAutomator *automator() const
    {
        return m_needs->transactionAutomator();
    }

    // A write as every table implementation does it.
    void insertRow(qint64 id, const QString &name)
    {
        QSqlQuery *query = m_needs->preparedQuery("INSERT INTO T (ID, NAME) VALUES (?, ?)");
        query->bindValue(0, id);
        query->bindValue(1, name);
        query->exec();
        storage_impl::throwIfQueryFailed(*query, "test::insertRow");
    }

    // A parent without a row in T breaks the foreign key.
    void insertChild(qint64 id, qint64 parent)
    {
        QSqlQuery *query = m_needs->preparedQuery("INSERT INTO C (ID, PARENT) VALUES (?, ?)");
        query->bindValue(0, id);
        query->bindValue(1, parent);
        query->exec();
        storage_impl::throwIfQueryFailed(*query, "test::insertChild");
    }

    // The names in T, by id, as a read of the table implementations does it.
    QStringList names()
    {
        QSqlQuery *query = m_needs->preparedQuery("SELECT NAME FROM T ORDER BY ID");
        query->exec();
        storage_impl::throwIfQueryFailed(*query, "test::names");
        QStringList result;
        while (query->next())
            result.append(query->value(0).toString());
        // next() returns false after the last row and also on a read error, so the end of the loop
        // alone doesn't prove that every row was read.
        storage_impl::finishRead(*query, "test::names");
        return result;
    }

    QTemporaryDir m_dir;
    QString m_path;
    QSqlDatabase m_database;
    std::unique_ptr<storage_impl::EntityIdCounterDaoImpl> m_counter;
    std::unique_ptr<storage_impl::DaoImplNeeds> m_needs;
    int m_discarded = 0;
};
