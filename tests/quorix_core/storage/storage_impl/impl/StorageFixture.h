/*
 * Opens a storage on a new database file in a temporary folder before each test and closes it
 * afterwards; test classes build on it and reach the storage through its members.
 */
#pragma once

#include "StorageTestSupport.h"
#include "User.h"
#include "UserDao.h"
#include "UserList.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "impl/StorageImpl.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A StorageImpl over a fresh database file.
class StorageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp and keeps the test body from running without a storage.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("quorix_server_database_v9.db");
        m_storage = std::make_unique<StorageImpl>(m_path);
    }

    void TearDown() override { m_storage.reset(); }

    UserDao *users() const { return m_storage->userDao(); }
    UserPictureDao *pictures() const { return m_storage->userPictureDao(); }

    static User user(qint64 userId, const QString &userName, qint64 createdUtcMillis = 100,
                     qint64 lastModifiedUtcMillis = 200)
    {
        return User(userId, userName, User::passwordHash(userName), UserStatus::Active, false,
                    UserProperties(), createdUtcMillis, lastModifiedUtcMillis);
    }

    // Declared before the storage and so destroyed after it: the database is closed by the time
    // the folder is deleted.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<StorageImpl> m_storage;
};
