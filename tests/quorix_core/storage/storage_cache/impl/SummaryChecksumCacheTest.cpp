#include "impl/SummaryChecksumCache.h"
#include "DaoCacheFixture.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "LogCapture.h"
#include "StorageException.h"
#include "impl/IdToLastModifiedCache.h"
#include "impl/StorageCacheUtil.h"

using storage_cache_impl::IdToLastModifiedCache;
using storage_cache_impl::StorageCacheUtil;
using storage_cache_impl::SummaryChecksumCache;

namespace {

// The checksum cache as the text message cache has it: its room maps come
// from the id to last-modified cache, which loads them from the table.
class SummaryChecksumCacheTest : public DaoCacheFixture
{
protected:
    void SetUp() override
    {
        DaoCacheFixture::SetUp();
        addUser(1);
        for (qint64 roomId = 1; roomId <= 3; ++roomId)
            addRoom(roomId);
        for (qint64 id = 1; id <= 25; ++id)
            addMessage(id, 1, id % 5 ? 1 : 2);
    }

    TextMessageDao *messages() { return storage().textMessageDao(); }

    IdToLastModifiedCache m_maps {
        [this](qint64 roomId) { return messages()->textMessageIdToLastModifiedMap(roomId); }};
    int m_mapReads = 0;
    bool m_failNextMapRead = false;
    SummaryChecksumCache m_cache {[this](qint64 roomId) {
        ++m_mapReads;
        if (m_failNextMapRead) {
            m_failNextMapRead = false;
            throw StorageException(QStringLiteral("test"), QStringLiteral("disk I/O error"));
        }
        return m_maps.idToLastModifiedMap(roomId);
    }};
};

TEST_F(SummaryChecksumCacheTest, ChecksumsEqualTheTablesAndAreKeptPerRoomAndPageSize)
{
    for (const int pageSize : {50, 100, 1, 3, 0, -4}) {
        for (qint64 roomId = 1; roomId <= 3; ++roomId) {
            SCOPED_TRACE(testing::Message() << "room " << roomId << " page size " << pageSize);
            EXPECT_EQ(m_cache.checksum(roomId, pageSize),
                      messages()->textMessageSummaryChecksum(roomId, pageSize));
        }
    }
    EXPECT_EQ(m_cache.size(), 3);
    EXPECT_EQ(m_cache.pageSizeCount(1), 6);

    auto sql = trace();
    const int reads = m_mapReads;
    EXPECT_EQ(m_cache.checksum(1, 50), messages()->textMessageSummaryChecksum(1, 50));
    sql->clear();
    m_cache.checksum(1, 50);
    m_cache.checksum(2, 100);
    m_cache.checksum(3, -4);
    EXPECT_TRUE(sql->statements().isEmpty());
    EXPECT_EQ(m_mapReads, reads);

    // A new page size of a room whose map is held needs no SQL either.
    m_cache.checksum(1, 7);
    EXPECT_TRUE(sql->statements().isEmpty());
    EXPECT_EQ(m_mapReads, reads + 1);
}

TEST_F(SummaryChecksumCacheTest, AnyChangeInARoomDropsAllOfItsChecksums)
{
    for (qint64 roomId = 1; roomId <= 3; ++roomId) {
        m_cache.checksum(roomId, 50);
        m_cache.checksum(roomId, 100);
    }
    const TextMessage added = message(26, 1, 3);
    messages()->insertTextMessage(added);
    m_maps.onTextMessageInserted(added);
    m_cache.onTextMessageInserted(added);
    EXPECT_EQ(m_cache.size(), 2);
    EXPECT_EQ(m_cache.pageSizeCount(3), 0);

    const TextMessage old = messages()->findTextMessageByTextMessageId(5);
    const TextMessage moved = message(5, 1, 1);
    messages()->updateTextMessage(moved);
    m_maps.onTextMessageUpdated(moved, old);
    m_cache.onTextMessageUpdated(moved, old);
    EXPECT_EQ(m_cache.size(), 0);

    for (qint64 roomId = 1; roomId <= 3; ++roomId)
        m_cache.checksum(roomId, 50);
    const TextMessage gone = messages()->findTextMessageByTextMessageId(1);
    messages()->deleteTextMessageByTextMessageId(1);
    m_maps.onTextMessageDeleted(gone);
    m_cache.onTextMessageDeleted(gone);
    EXPECT_EQ(m_cache.size(), 2);

    const Attachment file = attachment(1, 2, 2);
    m_cache.onAttachmentInserted(file);
    EXPECT_EQ(m_cache.size(), 1);
    m_cache.onAttachmentUpdated(attachment(1, 2, 2), attachment(1, 3, 3));
    EXPECT_EQ(m_cache.size(), 0);
    m_cache.checksum(1, 50);
    m_cache.onAttachmentDeleted(attachment(1, 2, 1));
    EXPECT_EQ(m_cache.size(), 0);

    for (const int pageSize : {50, 100, 2})
        for (qint64 roomId = 1; roomId <= 3; ++roomId)
            EXPECT_EQ(m_cache.checksum(roomId, pageSize),
                      messages()->textMessageSummaryChecksum(roomId, pageSize));
}

TEST_F(SummaryChecksumCacheTest, ARoomKeepsItsSixteenMostRecentlyUsedPageSizes)
{
    for (int pageSize = 1; pageSize <= 16; ++pageSize)
        m_cache.checksum(1, pageSize);
    m_cache.checksum(1, 1); // touched: 2 is now the least recently used
    const int reads = m_mapReads;
    m_cache.checksum(1, 17);
    EXPECT_EQ(m_cache.pageSizeCount(1), 16);
    m_cache.checksum(1, 1);
    EXPECT_EQ(m_mapReads, reads + 1);
    m_cache.checksum(1, 2); // was evicted, so it is computed again
    EXPECT_EQ(m_mapReads, reads + 2);
    EXPECT_EQ(m_cache.pageSizeCount(1), 16);

    // Callers choosing ever new page sizes stay within the bound, and every
    // answer is still right.
    const EntityIdToLastModifiedMap map = messages()->textMessageIdToLastModifiedMap(1);
    for (int pageSize = 1; pageSize <= 10000; ++pageSize) {
        ASSERT_EQ(m_cache.checksum(1, pageSize), map.toEntityPageList(pageSize).checksum())
            << pageSize;
    }
    EXPECT_EQ(m_cache.pageSizeCount(1), 16);
    EXPECT_EQ(m_cache.checksum(1, 30), messages()->textMessageSummaryChecksum(1, 30));
    EXPECT_EQ(m_cache.size(), 1);
}

TEST_F(SummaryChecksumCacheTest, AFailedMapReadStoresNothing)
{
    m_failNextMapRead = true;
    EXPECT_THROW(m_cache.checksum(1, 50), StorageException);
    EXPECT_EQ(m_cache.size(), 0);
    EXPECT_EQ(m_cache.checksum(1, 50), messages()->textMessageSummaryChecksum(1, 50));
}

TEST_F(SummaryChecksumCacheTest, TheByteFormRoundTripsAndKeepsTheBound)
{
    m_cache.checksum(1, 50);
    m_cache.checksum(1, 100);
    m_cache.checksum(2, 50);
    const QByteArray bytes = m_cache.toByteArray();
    StorageCacheUtil::NestedHash saved;
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(bytes, &saved));
    EXPECT_EQ(saved.keys().size(), 2);
    EXPECT_EQ(saved.value(1).value(100), messages()->textMessageSummaryChecksum(1, 100));

    SummaryChecksumCache loaded([this](qint64 roomId) {
        ++m_mapReads;
        return m_maps.idToLastModifiedMap(roomId);
    });
    ASSERT_TRUE(loaded.fromByteArray(bytes));
    const int reads = m_mapReads;
    EXPECT_EQ(loaded.checksum(1, 50), m_cache.checksum(1, 50));
    EXPECT_EQ(loaded.checksum(1, 100), m_cache.checksum(1, 100));
    EXPECT_EQ(loaded.checksum(2, 50), m_cache.checksum(2, 50));
    EXPECT_EQ(m_mapReads, reads);

    // Refused bytes keep what is held.
    {
        LogCapture log;
        EXPECT_FALSE(loaded.fromByteArray(QByteArray::fromHex("0801")));
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
    }
    EXPECT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded.pageSizeCount(1), 2);

    // Saved bytes with more page sizes than a room keeps: the smallest
    // sixteen stay.
    StorageCacheUtil::NestedHash many;
    for (qint64 pageSize = 40; pageSize >= 1; --pageSize)
        many[3].insert(pageSize, QByteArray(20, char(pageSize)));
    ASSERT_TRUE(loaded.fromByteArray(StorageCacheUtil::toByteArray(many)));
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.pageSizeCount(3), 16);
    EXPECT_EQ(loaded.checksum(3, 16), QByteArray(20, char(16)));
    EXPECT_EQ(m_mapReads, reads);
    loaded.checksum(3, 17);
    EXPECT_EQ(m_mapReads, reads + 1);
    EXPECT_EQ(loaded.pageSizeCount(3), 16);

    EXPECT_TRUE(SummaryChecksumCache([](qint64) { return EntityIdToLastModifiedMap(); })
                    .toByteArray()
                    .isEmpty());
}

} // namespace
