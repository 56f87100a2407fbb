/*
 * Checks a cache that keeps, for each room asked about, a map from entity id to last modified time
 * and fills it through a loader function. The tests write to the table themselves and then report
 * the change to the cache, which patches the rooms it holds. An update is reported with the new
 * row and the old one, so the old row has to be read before the write. Load counters and an SQL
 * trace show whether an answer came from memory, and comparing with the table shows whether it is
 * right.
 */
#include "impl/IdToLastModifiedCache.h"
#include "DaoCacheFixture.h"
#include "EntityIdRange.h"
#include "FlakyDaos.h"
#include "StorageException.h"

using storage_cache_impl::IdToLastModifiedCache;

namespace {

class IdToLastModifiedCacheTest : public DaoCacheFixture
{
protected:
    void SetUp() override
    {
        DaoCacheFixture::SetUp();
        addUser(1);
        for (qint64 roomId = 1; roomId <= 3; ++roomId)
            addRoom(roomId);
        // Odd ids go to room 1 and even ids to room 2, so room 1 has 1, 3, 5 and room 2 has 2, 4,
        // 6. Room 3 stays empty on purpose.
        for (qint64 id = 1; id <= 6; ++id)
            addMessage(id, 1, id % 2 ? 1 : 2);
    }

    TextMessageDao *messages() { return storage().textMessageDao(); }

    // The counter goes up only when the cache really asks for a room. The lambda captures this, so
    // a cache using it must not outlive the test object.
    IdToLastModifiedCache::RoomLoader countingLoader()
    {
        return [this](qint64 roomId) {
            ++m_loads;
            return messages()->textMessageIdToLastModifiedMap(roomId);
        };
    }

    // Reads every room, so it loads those not yet held and raises m_loads; check load counts
    // before calling it.
    void expectSameAsTable(IdToLastModifiedCache &cache)
    {
        // An inner range, a single id, a reversed range that must match nothing, and one wider
        // than all ids.
        const EntityIdRange ranges[] = {EntityIdRange(2, 5), EntityIdRange(5, 5),
                                        EntityIdRange(6, 1), EntityIdRange(-10, 100)};
        for (qint64 roomId = 1; roomId <= 3; ++roomId) {
            SCOPED_TRACE(roomId);
            EXPECT_EQ(cache.idToLastModifiedMap(roomId),
                      messages()->textMessageIdToLastModifiedMap(roomId));
            for (const EntityIdRange &range : ranges)
                EXPECT_EQ(cache.idToLastModifiedMap(roomId, range),
                          messages()->textMessageIdToLastModifiedMap(roomId, range));
        }
    }

    int m_loads = 0;
};

TEST_F(IdToLastModifiedCacheTest, ARoomIsLoadedOnceAndItsRangesComeFromMemory)
{
    IdToLastModifiedCache cache(countingLoader());
    auto sql = trace();
    // Even a range request loads the whole room with one statement. Both ends are inclusive: 2 to
    // 5 picks 3 and 5 out of 1, 3, 5.
    EXPECT_EQ(cache.idToLastModifiedMap(1, EntityIdRange(2, 5)).keys(), QList<qint64>({3, 5}));
    EXPECT_EQ(sql->statements().size(), 1);
    EXPECT_EQ(cache.idToLastModifiedMap(1).keys(), QList<qint64>({1, 3, 5}));
    EXPECT_EQ(cache.idToLastModifiedMap(1, EntityIdRange(1, 1)).value(1), 2001);
    EXPECT_TRUE(cache.idToLastModifiedMap(1, EntityIdRange(4, 2)).isEmpty());
    // An empty room is held like any other.
    EXPECT_TRUE(cache.idToLastModifiedMap(3).isEmpty());
    EXPECT_TRUE(cache.idToLastModifiedMap(3).isEmpty());
    // One statement for room 1 and one for the empty room 3; the repeated reads added none.
    EXPECT_EQ(sql->statements().size(), 2);
    EXPECT_EQ(m_loads, 2);
    EXPECT_EQ(cache.size(), 2);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    cache.idToLastModifiedMap(1);
    EXPECT_EQ(m_loads, 3);
}

TEST_F(IdToLastModifiedCacheTest, SingleMessageWritesPatchOnlyTheRoomsHeld)
{
    IdToLastModifiedCache cache(countingLoader());
    cache.idToLastModifiedMap(1);
    cache.idToLastModifiedMap(3);

    const TextMessage added = message(7, 1, 3);
    messages()->insertTextMessage(added);
    cache.onTextMessageInserted(added);
    // Room 2 is not held: it is neither created nor touched.
    const TextMessage elsewhere = message(8, 1, 2);
    messages()->insertTextMessage(elsewhere);
    cache.onTextMessageInserted(elsewhere);
    // An entry for room 2 made from message 8 alone would pass for the complete room and hide
    // messages 2, 4 and 6.
    EXPECT_EQ(cache.size(), 2);

    // Moved from room 1 to room 3, with a new time.
    const TextMessage old = messages()->findTextMessageByTextMessageId(1);
    TextMessage moved = message(1, 1, 3);
    moved.setLastModifiedUtcMillis(9999);
    messages()->updateTextMessage(moved);
    cache.onTextMessageUpdated(moved, old);
    // Only touched: the same room, a new time.
    const TextMessage before = messages()->findTextMessageByTextMessageId(5);
    TextMessage touched = before;
    touched.setLastModifiedUtcMillis(7777);
    messages()->updateTextMessage(touched);
    cache.onTextMessageUpdated(touched, before);

    // Once deleted the row cannot be read, so the copy for the cache is taken first.
    const TextMessage gone = messages()->findTextMessageByTextMessageId(3);
    messages()->deleteTextMessageByTextMessageId(3);
    cache.onTextMessageDeleted(gone);

    // Remembered here to prove that the next two reads come from patched memory. Room 1 began with
    // 1, 3, 5; 1 moved away and 3 was deleted, which leaves 5.
    const int loads = m_loads;
    EXPECT_EQ(cache.idToLastModifiedMap(3).value(1), 9999);
    EXPECT_EQ(cache.idToLastModifiedMap(1).keys(), QList<qint64>({5}));
    EXPECT_EQ(m_loads, loads);
    expectSameAsTable(cache);
}

TEST_F(IdToLastModifiedCacheTest, AttachmentsArePatchedByTheirOwnIdsRoomsAndTimes)
{
    AttachmentDao *attachments = storage().attachmentDao();
    IdToLastModifiedCache cache([attachments](qint64 roomId) {
        return attachments->attachmentIdToLastModifiedMap(roomId);
    });
    cache.idToLastModifiedMap(1);
    cache.idToLastModifiedMap(2);

    const Attachment first = attachment(10, 1, 1, 111);
    attachments->insertAttachment(first);
    cache.onAttachmentInserted(first);
    const Attachment second = attachment(11, 3, 1, 112);
    attachments->insertAttachment(second);
    cache.onAttachmentInserted(second);
    // The same id 10 in another room with another time: it must leave room 1 and appear in room 2
    // with 333. With 11 deleted as well, room 1 ends up empty but still held.
    const Attachment moved = attachment(10, 2, 2, 333);
    attachments->updateAttachment(moved);
    cache.onAttachmentUpdated(moved, first);
    attachments->deleteAttachmentByAttachmentId(11);
    cache.onAttachmentDeleted(second);

    for (qint64 roomId = 1; roomId <= 2; ++roomId) {
        SCOPED_TRACE(roomId);
        EXPECT_EQ(cache.idToLastModifiedMap(roomId),
                  attachments->attachmentIdToLastModifiedMap(roomId));
    }
    EXPECT_EQ(cache.idToLastModifiedMap(2).value(10), 333);
}

TEST_F(IdToLastModifiedCacheTest, AFailedLoadLeavesNoEmptyRoomBehind)
{
    FlakyAttachmentDao flaky(storage().attachmentDao());
    storage().attachmentDao()->insertAttachment(attachment(10, 1, 1));
    IdToLastModifiedCache cache(
        [&flaky](qint64 roomId) { return flaky.attachmentIdToLastModifiedMap(roomId); });
    // The whole-room read and the range read are separate ways into the loader, so both are tried.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        cache.clear();
        // Set again in each round, since the throw of the previous round cleared it.
        flaky.failNextLoad = true;
        if (whole)
            EXPECT_THROW(cache.idToLastModifiedMap(1), StorageException);
        else
            EXPECT_THROW(cache.idToLastModifiedMap(1, EntityIdRange(1, 100)), StorageException);
        EXPECT_EQ(cache.size(), 0);
        // A change arriving now must not create the room either.
        cache.onAttachmentInserted(attachment(12, 1, 1));
        EXPECT_EQ(cache.size(), 0);
        // Attachment 12 was reported but never written, so a fresh load finds only 10. A room
        // wrongly created by the report would answer 12 instead.
        EXPECT_EQ(cache.idToLastModifiedMap(1).keys(), QList<qint64>({10}));
    }
}

} // namespace
