/*
 * Checks rooms, the properties of rooms and of user-to-room relations, and the lists that hold
 * them. Properties are stored as a map with one numbered key per field, so the tests compare exact
 * bytes, read maps with keys absent or wrongly typed, and confirm that each flag sits on its own
 * key. The remaining tests cover debug texts and the list operations, above all what happens to
 * order and to duplicate ids.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "Room.h"
#include "RoomList.h"
#include "RoomProperties.h"
#include "UserToRoomRelationList.h"
#include "serialization/ArgMap.h"

namespace {

constexpr PermissionState::Value D = PermissionState::Denied;
constexpr PermissionState::Value G = PermissionState::Granted;

// Written out by hand: 24 pairs of key and Int8 2.
QByteArray allInheritedRoomPermissionsBlob()
{
    QByteArray bytes;
    // The number of keys also settles lengths written into the hex of the blobs that embed this
    // one. Each entry is 10 bytes, so 24 make 240 (f0), and the five bytes in front of them bring
    // it to 245 (f5). Another permission key would change the loop and both lengths.
    for (int key = 1; key <= 24; ++key) {
        bytes += QByteArray::fromHex("04") + char(key) + QByteArray::fromHex("00180200000002")
            + char(2);
    }
    return bytes;
}

// Key 1 holding the all-Inherited room permissions, then keys 2 to 4 as Bool
// false, false, true.
QByteArray defaultRoomPropertiesBlob()
{
    return QByteArray::fromHex("04010018f500000018f0000000") + allInheritedRoomPermissionsBlob()
        + QByteArray::fromHex("04020018020000000100040300180200000001000404001802000000010"
                              "1");
}

Room makeRoom(qint64 id, RoomType type, bool autoAdd = false, const QString &name = QString())
{
    RoomProperties p;
    p.setAutoAddNewUsersToThisRoom(autoAdd);
    // Created and modified times are derived from the id, so rooms with different ids differ in
    // those too. An empty name falls back to one such as "room7".
    return Room(id, type, name.isEmpty() ? QStringLiteral("room%1").arg(id) : name, p, id, id + 1);
}

} // namespace

TEST(RoomTest, RoomPropertiesGoldenBlobAndDefaults)
{
    EXPECT_EQ(RoomProperties().toByteArray().toHex(), defaultRoomPropertiesBlob().toHex());
    EXPECT_TRUE(RoomProperties().canUserSelfRemoveFromThisRoom());

    RoomPermissions specific;
    specific.setCanSendNudge(D);
    ArgMap onlyKey1;
    onlyKey1.setValue(qint16(1), specific.toByteArray());
    // Keys 2 to 4 are absent here and must fall back to their defaults. Self-removal defaults to
    // true, so a reader that took absent flags as false would fail on the last check.
    const RoomProperties read = RoomProperties::fromByteArray(onlyKey1.toByteArray());
    EXPECT_EQ(read.specificRoomPermissions(), specific);
    EXPECT_FALSE(read.autoAddNewUsersToThisRoom());
    EXPECT_FALSE(read.canUserSelfAddToThisRoom());
    EXPECT_TRUE(read.canUserSelfRemoveFromThisRoom());

    ArgMap wrongTypes;
    wrongTypes.setValue(qint16(4), qint8(0)); // counts as missing: stays true
    // Both values are the opposite of the flag's default. If the reader converted integers to
    // bool, the result would differ from default properties.
    wrongTypes.setValue(qint16(2), qint32(1));
    EXPECT_EQ(RoomProperties::fromByteArray(wrongTypes.toByteArray()), RoomProperties());

    LogCapture log;
    // Bytes that can't be read as a map give default properties, and do so without logging
    // anything.
    EXPECT_EQ(RoomProperties::fromByteArray(QByteArray::fromHex("0201")), RoomProperties());
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(QByteArray::fromHex("0201")),
              UserToRoomRelationProperties());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(RoomTest, RoomPropertiesFlagsOnTheirOwnKeys)
{
    // Each flag's key alone, holding the opposite of the default, changes
    // that flag and no other; writing puts each flag back on its key.
    struct Case
    {
        qint16 key;
        bool autoAdd, selfAdd, selfRemove;
    };
    const Case cases[] = {
        {2, true, false, true},
        {3, false, true, true},
        {4, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        ArgMap map;
        // True for keys 2 and 3 and false for key 4, because self-removal is the flag that starts
        // out true.
        map.setValue(c.key, c.key != 4);
        const RoomProperties read = RoomProperties::fromByteArray(map.toByteArray());
        EXPECT_EQ(read.autoAddNewUsersToThisRoom(), c.autoAdd);
        EXPECT_EQ(read.canUserSelfAddToThisRoom(), c.selfAdd);
        EXPECT_EQ(read.canUserSelfRemoveFromThisRoom(), c.selfRemove);
        ArgMap written;
        ASSERT_TRUE(ArgMap::fromByteArray(read.toByteArray(), &written));
        // Flags at their default are written too, so the map is complete whatever was read.
        EXPECT_EQ(written.size(), 4);
        // The fallback is the opposite of the expected value, so a key that is missing or of
        // another type fails the check instead of passing by luck.
        EXPECT_EQ(written.value(qint16(2), !c.autoAdd), c.autoAdd);
        EXPECT_EQ(written.value(qint16(3), !c.selfAdd), c.selfAdd);
        EXPECT_EQ(written.value(qint16(4), !c.selfRemove), c.selfRemove);
    }
}

TEST(RoomTest, PropertiesRoundTripWithEveryFieldSet)
{
    RoomPermissions permissions = RoomPermissions::allGranted();
    // Together with the next line this leaves granted, denied and inherited all present, so a
    // round trip that mixes up or drops a state is noticed.
    permissions.setUiCanSeeRoomSidebar(D);
    permissions.setCanCreateMeetings(PermissionState::Inherited);

    RoomProperties room;
    room.setSpecificRoomPermissions(permissions);
    room.setAutoAddNewUsersToThisRoom(true);
    room.setCanUserSelfAddToThisRoom(true);
    // False is the non-default value here; true would survive even if the flag were never written.
    room.setCanUserSelfRemoveFromThisRoom(false);
    EXPECT_EQ(RoomProperties::fromByteArray(room.toByteArray()), room);
    EXPECT_NE(room, RoomProperties());

    UserToRoomRelationProperties member;
    member.setIsModerator(true);
    member.setIsArchived(true);
    member.setIsPinned(true);
    member.setIsNotificationsMuted(true);
    member.setPersonalRoomPermissions(permissions);
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(member.toByteArray()), member);

    UserToRoomRelationProperties pinned;
    pinned.setIsPinned(true);
    const QByteArray pinnedBlob
        = QByteArray::fromHex("040100180200000001000402001802000000010004030018020000000101040400"
                              "1802000000010004050018f500000018f0000000")
        + allInheritedRoomPermissionsBlob();
    EXPECT_EQ(pinned.toByteArray().toHex(), pinnedBlob.toHex());
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(pinnedBlob), pinned);
    // Each flag lands on its own key.
    for (int i = 0; i < 4; ++i) {
        UserToRoomRelationProperties one;
        one.setIsModerator(i == 0);
        one.setIsArchived(i == 1);
        one.setIsPinned(i == 2);
        one.setIsNotificationsMuted(i == 3);
        ArgMap map;
        ASSERT_TRUE(ArgMap::fromByteArray(one.toByteArray(), &map));
        for (int key = 1; key <= 4; ++key) {
            EXPECT_EQ(map.value(qint16(key), !(key == i + 1)), key == i + 1);
        }
        // Four flags plus the personal room permissions, written even when left at their defaults.
        EXPECT_EQ(map.size(), 5);
    }
}

TEST(RoomTest, RoomValuesAndDebugTexts)
{
    EXPECT_TRUE(Room().isNull());
    EXPECT_EQ(Room().roomType(), RoomType(RoomType::Private));
    EXPECT_EQ(Room().toString(), QStringLiteral("Room[Null]"));

    RoomProperties p;
    p.setAutoAddNewUsersToThisRoom(true);
    const Room room(9, RoomType::Public, QStringLiteral("Team"), p, 100, 200);
    // The member names and even "m_roomType.name()" are literal parts of the text. The permissions
    // part is taken from RoomPermissions itself, so its wording can change without touching this
    // test.
    EXPECT_EQ(room.toString(),
              QStringLiteral("Room[m_roomId=9, m_roomType.name()=Public, m_roomName=Team, "
                             "m_properties=RoomProperties[m_specificRoomPermissions=")
                  + RoomPermissions().toString()
                  + QStringLiteral(
                      ", m_autoAddNewUsersToThisRoom=true, m_canUserSelfAddToThisRoom=false, "
                      "m_canUserSelfRemoveFromThisRoom=true], m_createdUtcMillis=100, "
                      "m_lastModifiedUtcMillis=200]"));

    UserToRoomRelationProperties member;
    member.setIsPinned(true);
    EXPECT_EQ(
        member.toString(),
        QStringLiteral("UserToRoomRelationProperties[m_isModerator=false, m_isArchived=false, "
                       "m_isPinned=true, m_isNotificationsMuted=false, "
                       "m_personalRoomPermissions=")
            + RoomPermissions().toString() + QLatin1Char(']'));
    const UserToRoomRelationList relations {UserToRoomRelation(4, 9, member)};
    // Each relation prints as user id, room id and properties, here user 4 in room 9.
    EXPECT_EQ(relations.toString(),
              QStringLiteral("UserToRoomRelationList[4:9:") + member.toString() + QLatin1Char(']'));
    EXPECT_EQ(UserToRoomRelationList().toString(), QStringLiteral("UserToRoomRelationList[]"));
    EXPECT_TRUE(UserToRoomRelation().isNull());
}

TEST(RoomTest, RoomListOperations)
{
    const Room first5 = makeRoom(5, RoomType::Public, true, QStringLiteral("first"));
    const Room second5 = makeRoom(5, RoomType::Private, false, QStringLiteral("second"));
    const RoomList rooms {first5, makeRoom(2, RoomType::Private, true), second5,
                          makeRoom(7, RoomType::Public)};

    // Ids come back in list order with duplicates kept. The extra parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(rooms.roomIds(), (QList<qint64> {5, 2, 5, 7}));
    EXPECT_EQ(rooms.roomsToAutoAddNewUsersTo().roomIds(), (QList<qint64> {5, 2}));
    EXPECT_EQ(rooms.roomsByRoomType(RoomType::Public).roomIds(), (QList<qint64> {5, 7}));
    // The ids act as a filter: the result follows the order of the list, not of the argument, and
    // both rooms with id 5 are returned.
    EXPECT_EQ(rooms.roomsByRoomIds({7, 5}).roomIds(), (QList<qint64> {5, 5, 7}));
    const RoomList sorted = rooms.sortedByRoomId();
    EXPECT_EQ(sorted.roomIds(), (QList<qint64> {2, 5, 7}));
    // Sorting also removes duplicates, and the later room wins: second5 replaces first5.
    EXPECT_EQ(sorted.at(1), second5);
    EXPECT_EQ(RoomList {Room()}.toString(), QStringLiteral("RoomList[Room[Null]]"));
}

TEST(RoomTest, RelationListOperations)
{
    UserToRoomRelationProperties pinned;
    pinned.setIsPinned(true);
    const UserToRoomRelationList relations {
        UserToRoomRelation(3, 7, UserToRoomRelationProperties()),
        UserToRoomRelation(1, 3, UserToRoomRelationProperties()),
        UserToRoomRelation(3, 7, pinned),
    };
    // Unlike RoomList::roomIds, this gives each id once and in ascending order, although the
    // relations hold 7, 3, 7.
    EXPECT_EQ(relations.roomIds(), (QList<qint64> {3, 7}));
    EXPECT_EQ(relations.userIds(), (QList<qint64> {1, 3}));
    const auto map = UserToRoomRelationList::toMapByUserIdAndRoomId(relations);
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map.firstKey(), qMakePair(qint64(1), qint64(3)));
    // The pair (3, 7) occurs twice and the later, pinned relation is the one kept. Keys are
    // ordered by user id first, which puts (1, 3) at the front.
    EXPECT_TRUE(map.value(qMakePair(qint64(3), qint64(7))).properties().isPinned());
}
