#pragma once

#include "StorageCache.h"
#include "StorageCacheTestData.h"
#include "StorageTestSupport.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A storage cache over a StorageImpl on a fresh database file. The wrapped
// storage stays reachable, so that tests can ask it the same questions.
class StorageCacheFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("quorix_server_database_v9.db"));
        openCache();
    }

    void TearDown() override { closeCache(); }

    void openCache()
    {
        auto wrapped = std::make_unique<StorageImpl>(m_path);
        m_wrapped = wrapped.get();
        m_cache.reset(storage_cache_impl::StorageCacheImpl::create(wrapped.release()));
    }

    // Destroys the cache, which saves its snapshot and closes the database.
    void closeCache()
    {
        m_cache.reset();
        m_wrapped = nullptr;
    }

    void reopenCache()
    {
        closeCache();
        openCache();
    }

    storage_cache_impl::StorageCacheImpl &cacheImpl()
    {
        return static_cast<storage_cache_impl::StorageCacheImpl &>(*m_cache);
    }

    bool finishPass() { return storage_test::finishPass(m_path); }

    QTemporaryDir m_dir;
    QString m_path;
    // Owned by the cache.
    StorageImpl *m_wrapped = nullptr;
    std::unique_ptr<StorageCache> m_cache;
};
