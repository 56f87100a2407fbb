/*
 * Checks a cache that loads the whole room table on first use and then answers lookups and the
 * list of all rooms from memory. Writes go through the cache to the DAO, and results are compared
 * with the table read directly. toString() shows the two things held, the map of rooms and the
 * list built from it. Refused writes, a failed load and a clear() in the middle of a write must
 * not leave a partial map behind.
 */
#include "impl/RoomCache.h"
#include "DaoCacheFixture.h"
#include "FlakyDaos.h"
#include "RoomList.h"
#include "StorageException.h"

using storage_cache_impl::RoomCache;

namespace {

class RoomCacheTest : public DaoCacheFixture
{
protected:
    RoomDao *dao() { return storage().roomDao(); }

    // The ids may include rooms that do not exist or were deleted; the cache and the table must
    // then give the same null room.
    void expectSameAsTable(RoomCache &cache, const QList<qint64> &ids)
    {
        EXPECT_EQ(cache.selectAllRooms(), dao()->selectAllRooms());
        for (const qint64 id : ids) {
            SCOPED_TRACE(id);
            EXPECT_EQ(cache.findRoomByRoomId(id), dao()->findRoomByRoomId(id));
        }
    }
};

TEST_F(RoomCacheTest, RoomsAndTheListOfAllRoomsAreAnsweredFromMemory)
{
    addRoom(4);
    addRoom(2);
    RoomCache cache(dao());
    EXPECT_EQ(cache.toString(), "RoomCache[Empty]");
    EXPECT_EQ(cache.findRoomByRoomId(4), dao()->findRoomByRoomId(4));
    // One lookup loads both rooms into the map, but the list stays empty until selectAllRooms() is
    // called.
    EXPECT_EQ(cache.toString(), "RoomCache[m_pMap->size()=2, m_allRooms.size()=0]");

    auto sql = trace();
    EXPECT_EQ(cache.selectAllRooms().roomIds(), QList<qint64>({2, 4}));
    EXPECT_EQ(cache.selectAllRooms().roomIds(), QList<qint64>({2, 4}));
    // With the whole table in memory, an id missing from the map is known to be absent and needs
    // no query.
    EXPECT_TRUE(cache.findRoomByRoomId(3).isNull());
    EXPECT_TRUE(sql->statements().isEmpty()) << sql->statements().join("\n").toStdString();
    EXPECT_EQ(cache.toString(), "RoomCache[m_pMap->size()=2, m_allRooms.size()=2]");

    cache.insertRoom(room(3));
    // The insert adds room 3 to the map and empties the list, which the next selectAllRooms()
    // rebuilds in id order.
    EXPECT_EQ(cache.toString(), "RoomCache[m_pMap->size()=3, m_allRooms.size()=0]");
    EXPECT_EQ(cache.selectAllRooms().roomIds(), QList<qint64>({2, 3, 4}));
    cache.deleteRoomByRoomId(2);
    expectSameAsTable(cache, {2, 3, 4});

    cache.clear();
    EXPECT_EQ(cache.toString(), "RoomCache[Empty]");
}

TEST_F(RoomCacheTest, AnUpdateKeepsTheCreationTimeAsTheTableDoes)
{
    addRoom(1);
    RoomCache cache(dao());
    cache.selectAllRooms();
    const Room changed(1, RoomType::Private, QStringLiteral("renamed"), RoomProperties(), 99999,
                       777);
    cache.updateRoom(changed);
    const Room held = cache.findRoomByRoomId(1);
    // The update passed 99999 as creation time, but 101 from the original row stays; the name,
    // type and modification time do change.
    EXPECT_EQ(held.createdUtcMillis(), 101);
    EXPECT_EQ(held.roomName(), "renamed");
    EXPECT_EQ(held.roomType(), RoomType::Private);
    EXPECT_EQ(held.lastModifiedUtcMillis(), 777);
    expectSameAsTable(cache, {1});

    // A room the table does not have stays unknown.
    cache.updateRoom(room(8));
    expectSameAsTable(cache, {8});
}

TEST_F(RoomCacheTest, FailuresLeaveTheMemoryAsItWas)
{
    addUser(1);
    addRoom(1);
    addMembership(1, 1);
    FlakyRoomDao flaky(dao());
    // Only the cache goes through the flaky DAO. The comparisons use the real one, so they never
    // use up the armed failure.
    RoomCache cache(&flaky);
    flaky.failNextLoad = true;
    EXPECT_THROW(cache.selectAllRooms(), StorageException);
    EXPECT_EQ(cache.toString(), "RoomCache[Empty]");
    expectSameAsTable(cache, {1});

    // The table refuses to delete a room that memberships refer to.
    EXPECT_THROW(cache.deleteRoomByRoomId(1), StorageException);
    EXPECT_THROW(cache.insertRoom(room(1)), StorageException);
    // Both the map and the list survive the refused writes, so nothing is dropped before the table
    // has accepted the change.
    EXPECT_EQ(cache.toString(), "RoomCache[m_pMap->size()=1, m_allRooms.size()=1]");
    expectSameAsTable(cache, {1});

    // Cleared while the write ran: the next read loads the table again.
    flaky.duringWrite = [&cache]() { cache.clear(); };
    cache.insertRoom(room(2));
    cache.updateRoom(room(1, QStringLiteral("renamed")));
    // The hook cleared the cache inside both writes. Putting room 2 into the cleared map
    // afterwards would make it look like the whole table, with room 1 missing.
    EXPECT_EQ(cache.toString(), "RoomCache[Empty]");
    expectSameAsTable(cache, {1, 2});
    // The hook is still set, so this delete is interrupted by a clear as well; afterwards room 2
    // must be null on both sides.
    cache.deleteRoomByRoomId(2);
    expectSameAsTable(cache, {1, 2});
}

} // namespace
