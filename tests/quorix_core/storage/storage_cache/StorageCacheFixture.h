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

    // What toString says of a cache that holds nothing.
    static QString freshCacheText()
    {
        return QStringLiteral(
            "StorageCacheImpl[UserCache[0], UserPictureCache[0], RoomCache[Empty], "
            "UserToRoomRelationCache[m_byUserIdAndRoomIdCache.size()=0, "
            "m_userIdsByMutualRoomsCache.size()=0, m_byUserIdCache.size()=0, "
            "m_byRoomIdCache.size()=0], TextMessageCache[m_textMessageHash.size()=0, "
            "m_textMessageIdToLastModifiedCache.size()=0, "
            "m_unreadTextMessagesSummaryCache.size()=0, "
            "m_textMessageSummaryChecksumCache.size()=0, "
            "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=0, "
            "m_issueChartCache.size()=0], AttachmentCache[m_attachmentHash=AttachmentHash[m_hash."
            "size()=0, m_textMessageIdToAttachmentIdsMap.size()=0], "
            "m_attachmentIdToLastModifiedCache.size()=0, "
            "m_attachmentSummaryChecksumCache.size()=0], AttachmentUploadTaskCache[0], "
            "AttachmentDownloadTaskCache[0], LocalDataItemCache[Empty], "
            "ServerPropertyCache[m_hash.size()=0]]");
    }

    QTemporaryDir m_dir;
    QString m_path;
    // Owned by the cache.
    StorageImpl *m_wrapped = nullptr;
    std::unique_ptr<StorageCache> m_cache;
};
