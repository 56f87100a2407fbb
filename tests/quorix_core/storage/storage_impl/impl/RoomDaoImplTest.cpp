/*
 * Runs room rows through the room access object of a storage opened on a temporary database file.
 */
#include "RoomList.h"
#include "StorageException.h"
#include "StorageTablesFixture.h"

namespace {

using RoomDaoImplTest = StorageTablesFixture;

TEST_F(RoomDaoImplTest, RoomsReadBackAndAnUpdateKeepsTheCreationTime)
{
    RoomDao *rooms = storage().roomDao();
    // Rooms and users are counted apart: drawing user id 1 in between does not make the second
    // room id 3.
    EXPECT_EQ(rooms->nextRoomId(), 1);
    EXPECT_EQ(storage().userDao()->nextUserId(), 1);
    EXPECT_EQ(rooms->nextRoomId(), 2);

    RoomProperties properties;
    const Room stored(7, RoomType::Private, QStringLiteral("Ünïcode room"), properties, 10, 20);
    rooms->insertRoom(stored);
    rooms->insertRoom(Room(8, RoomType::Public, QString(), RoomProperties(), 30, 40));
    EXPECT_EQ(rooms->findRoomByRoomId(7), stored);
    EXPECT_TRUE(rooms->findRoomByRoomId(9).isNull());
    EXPECT_THROW(rooms->insertRoom(stored), StorageException);

    // The creation time 999 given here is not written. The row keeps 10 from the insert, while
    // type, name and modification time change.
    rooms->updateRoom(Room(7, RoomType::Public, QStringLiteral("renamed"), properties, 999, 50));
    EXPECT_EQ(rooms->findRoomByRoomId(7),
              Room(7, RoomType::Public, QStringLiteral("renamed"), properties, 10, 50));
    // An id without a row, 99 here, is no error for an update or for the deletion below.
    rooms->updateRoom(Room(99, RoomType::Public, QString(), properties, 1, 1));

    RoomList all = rooms->selectAllRooms().sortedByRoomId();
    EXPECT_EQ(all.roomIds(), QList<qint64>({7, 8}));
    rooms->deleteRoomByRoomId(8);
    rooms->deleteRoomByRoomId(99);
    EXPECT_EQ(rooms->selectAllRooms().roomIds(), QList<qint64>({7}));
}

TEST_F(RoomDaoImplTest, AnUnknownRoomTypeIsReadAsPrivate)
{
    addRoom(1);
    // addRoom stored the room as Public, so reading Private shows the fallback for an unknown
    // number and not the old value.
    ASSERT_TRUE(exec("UPDATE ROOM SET ROOM_TYPE = 7"));
    EXPECT_EQ(storage().roomDao()->findRoomByRoomId(1).roomType(), RoomType::Private);
}

} // namespace
