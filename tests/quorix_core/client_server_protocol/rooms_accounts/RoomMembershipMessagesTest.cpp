/*
 * Pins the bytes and texts of the messages about who is in a room and how a room is set for its
 * users, along with two room synchronisation requests and the data sync event. Golden rows prove
 * the plain form in both directions, and departure rows fix what happens when items are missing,
 * added or of another type. The flag requests do not all behave alike: pinned and muted accept a
 * payload without the flag, while the moderator, auto add and self add or remove requests refuse
 * it. The event stands apart, as it has no items and ignores those it is sent.
 */
#include <gtest/gtest.h>

#include "AddUserToPublicRoomRequest.h"
#include "AddUserToPublicRoomsRequest.h"
#include "AddUserToPublicRoomsResponse.h"
#include "DataSyncRequiredEvent.h"
#include "MessageRows.h"
#include "RemoveUserFromPublicRoomRequest.h"
#include "RoomsByRoomIdsRequest.h"
#include "SetAutoAddNewUsersToRoomRequest.h"
#include "SetCanUsersSelfAddToRoomRequest.h"
#include "SetCanUsersSelfRemoveFromRoomRequest.h"
#include "SetPublicRoomModeratorRequest.h"
#include "SetRoomNotificationsMutedRequest.h"
#include "SetRoomPinnedRequest.h"
#include "UsersToRoomsChartRequest.h"

using namespace client_server_protocol;
using namespace message_rows;

namespace {

// Expected wherever a response was built with ResponseError() and its error item is 18 00000000.
const QString kNoError
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");
// Expected for ResponseError("abc"), whose record opens with the Int8 item 02 01 for CommonError.
const QString kAbc
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=abc]");

// Builds the text of a response that holds nothing beyond its request id and a default error.
// noError("SetRoomPinnedResponse", 6) starts with "SetRoomPinnedResponse[requestId()=6, " and ends
// with kNoError and a bracket. The arg calls run one after another, each filling the lowest marker
// left, so a name holding a marker such as %1 would upset the later ones.
QString noError(const char *name, int requestId)
{
    return QStringLiteral("%1[requestId()=%2, %3]")
        .arg(QLatin1String(name))
        .arg(requestId)
        .arg(kNoError);
}

// Tag 12 is a list of Int64: a four-byte count, then eight bytes for each id, so {3, 12} is
// 02000000 followed by 3 and 12. The checksum is raw bytes in a ByteArray item, and the text shows
// it as hex.
TEST(RoomSynchronisationMessagesTest, GoldenRows)
{
    checkGolden({
        golden(
            UsersToRoomsChartRequest(5, QByteArray::fromHex("01abff")),
            "5c00 06 05000000 18 03000000 01abff",
            QStringLiteral("UsersToRoomsChartRequest[requestId()=5, m_slaveChartChecksum=01abff]")),
        golden(RoomsByRoomIdsRequest(6, {3, 12}),
               "6000 06 06000000 12 02000000 0300000000000000 0c00000000000000",
               QStringLiteral("RoomsByRoomIdsRequest[requestId()=6, m_roomIds=3,12]")),
    });
}

// An empty checksum and an empty id list are valid values and decode without a log line. A single
// id must still come as a list: the Int64 item 08 in its place is refused, even though it holds a
// usable number.
TEST(RoomSynchronisationMessagesTest, EmptyFieldsAndWrongTypes)
{
    checkDepartures({
        {"no checksum",
         &decodeWithDecoder,
         "5c00 06 05000000 18 00000000",
         QStringLiteral("UsersToRoomsChartRequest[requestId()=5, m_slaveChartChecksum=]"),
         {}},
        {"no rooms",
         &decodeWithDecoder,
         "6000 06 05000000 12 00000000",
         QStringLiteral("RoomsByRoomIdsRequest[requestId()=5, m_roomIds=]"),
         {}},
        {"one id as Int64",
         &decodeWithDecoder,
         "6000 06 05000000 08 0300000000000000",
         {},
         {R"(Wrong args: "ArgList[Int32:5, Int64:3]")",
          "Cannot create RoomsByRoomIdsRequest from QByteArray"}},
    });
}

// In this table a response's type number is its request's plus one: c200 (194) is answered by c300
// (195), 7401 (372) by 7501 (373). Several requests, such as AddUserToPublicRoomRequest, leave the
// request id out of their text, so for them it is the comparison of bytes that would catch a wrong
// id. DataSyncRequiredEvent is the two type bytes alone, with no request id after them.
TEST(RoomMembershipMessagesTest, GoldenRows)
{
    checkGolden({
        golden(SetPublicRoomModeratorRequest(1, 2, 3, true),
               "c200 06 01000000 08 0200000000000000 08 0300000000000000 01 01",
               QStringLiteral("SetPublicRoomModeratorRequest[requestId()=1, m_roomId=2, "
                              "m_targetUserId=3, m_isModerator=true]")),
        golden(SetPublicRoomModeratorResponse(1, ResponseError()), "c300 06 01000000 18 00000000",
               noError("SetPublicRoomModeratorResponse", 1)),
        golden(AddUserToPublicRoomRequest(2, 4, 9),
               "e100 06 02000000 08 0400000000000000 08 0900000000000000",
               QStringLiteral("AddUserToPublicRoomRequest[m_userId=4, m_roomId=9]")),
        golden(AddUserToPublicRoomResponse(2, ResponseError(QStringLiteral("abc"))),
               "e200 06 02000000 18 0a000000 0201 1a 03000000 616263",
               QStringLiteral("AddUserToPublicRoomResponse[requestId()=2, %1]").arg(kAbc)),
        golden(RemoveUserFromPublicRoomRequest(3, 4, 9),
               "e300 06 03000000 08 0400000000000000 08 0900000000000000",
               QStringLiteral("RemoveUserFromPublicRoomRequest[m_userId=4, m_roomId=9]")),
        golden(RemoveUserFromPublicRoomResponse(3, ResponseError()), "e400 06 03000000 18 00000000",
               noError("RemoveUserFromPublicRoomResponse", 3)),
        golden(AddUserToPublicRoomsRequest(4, 7, {3, 12}),
               "7401 06 04000000 08 0700000000000000 12 02000000 0300000000000000 "
               "0c00000000000000",
               QStringLiteral("AddUserToPublicRoomsRequest[m_userId=7, m_roomIds={3, 12}]")),
        golden(AddUserToPublicRoomsResponse(4, ResponseError(), {3, 12}),
               "7501 06 04000000 18 00000000 12 02000000 0300000000000000 0c00000000000000",
               QStringLiteral("AddUserToPublicRoomsResponse[requestId()=4, %1, "
                              "m_userAddedToRoomIds={3, 12}]")
                   .arg(kNoError)),
        // The error form still carries the list, empty.
        golden(AddUserToPublicRoomsResponse(5, ResponseError(QStringLiteral("abc"))),
               "7501 06 05000000 18 0a000000 0201 1a 03000000 616263 12 00000000",
               QStringLiteral(
                   "AddUserToPublicRoomsResponse[requestId()=5, %1, m_userAddedToRoomIds={}]")
                   .arg(kAbc)),
        golden(SetRoomPinnedRequest(6, 9, true), "d200 06 06000000 08 0900000000000000 01 01",
               QStringLiteral("SetRoomPinnedRequest[m_roomId=9, m_isRoomPinned=true]")),
        golden(SetRoomPinnedResponse(6, ResponseError()), "d300 06 06000000 18 00000000",
               noError("SetRoomPinnedResponse", 6)),
        golden(SetRoomNotificationsMutedRequest(7, 9, true),
               "f100 06 07000000 08 0900000000000000 01 01",
               QStringLiteral("SetRoomNotificationsMutedRequest[m_roomId=9, "
                              "m_isRoomNotificationsMuted=true]")),
        golden(SetRoomNotificationsMutedResponse(7, ResponseError()),
               "f200 06 07000000 18 00000000", noError("SetRoomNotificationsMutedResponse", 7)),
        golden(SetAutoAddNewUsersToRoomRequest(8, 9, true),
               "6c01 06 08000000 08 0900000000000000 01 01",
               QStringLiteral(
                   "SetAutoAddNewUsersToRoomRequest[m_roomId=9, m_autoAddNewUsersToRoom=true]")),
        golden(SetAutoAddNewUsersToRoomResponse(8, ResponseError()), "6d01 06 08000000 18 00000000",
               noError("SetAutoAddNewUsersToRoomResponse", 8)),
        golden(SetCanUsersSelfAddToRoomRequest(9, 9, false),
               "6e01 06 09000000 08 0900000000000000 01 00",
               QStringLiteral(
                   "SetCanUsersSelfAddToRoomRequest[m_roomId=9, m_canUsersSelfAddToRoom=false]")),
        golden(SetCanUsersSelfAddToRoomResponse(9, ResponseError()), "6f01 06 09000000 18 00000000",
               noError("SetCanUsersSelfAddToRoomResponse", 9)),
        golden(SetCanUsersSelfRemoveFromRoomRequest(10, 9, true),
               "7001 06 0a000000 08 0900000000000000 01 01",
               QStringLiteral("SetCanUsersSelfRemoveFromRoomRequest[m_roomId=9, "
                              "m_canUsersSelfRemoveFromRoom=true]")),
        golden(SetCanUsersSelfRemoveFromRoomResponse(10, ResponseError()),
               "7101 06 0a000000 18 00000000",
               noError("SetCanUsersSelfRemoveFromRoomResponse", 10)),
        golden(DataSyncRequiredEvent(), "4500", QStringLiteral("DataSyncRequiredEvent[]")),
    });
}

// Two rules meet here. SetRoomPinnedRequest and SetRoomNotificationsMutedRequest choose by item
// count: three items mean that the flag is read, two or four give false without a log line. The
// other flag requests need their flag, and without it the decode fails with two log lines.
TEST(RoomMembershipMessagesTest, FlagsByItemCountAndRequiredItems)
{
    // Shared by the two-item and four-item rows. The latter sends two true Bools after the room id
    // and must still read as false.
    const QString pinned = QStringLiteral("SetRoomPinnedRequest[m_roomId=9, m_isRoomPinned=false]");
    // Used in the same way for the muted flag. With exactly three items the flag's type is checked
    // too, so the Int8 row yields no message instead of falling back to this text.
    const QString muted = QStringLiteral(
        "SetRoomNotificationsMutedRequest[m_roomId=9, m_isRoomNotificationsMuted=false]");
    // The three rows that use this line send the same items, request id 1 and room id 9, and
    // differ in the message type, so just the second log line names the class.
    const QString twoItems = QStringLiteral(R"(Wrong args: "ArgList[Int32:1, Int64:9]")");
    // An empty room list is a valid request to join nothing, but the response must carry its list
    // item, even if empty. The last two rows split the event's behaviour: well-formed items are
    // ignored, while 06 0100 holds two of the four bytes an Int32 needs, so the item list itself
    // cannot be built. That failure leaves the single line "Cannot create args", with no line
    // naming the event.
    checkDepartures({
        {"pinned, two items",
         &decodeWithDecoder,
         "d200 06 01000000 08 0900000000000000",
         pinned,
         {}},
        {"pinned, four items",
         &decodeWithDecoder,
         "d200 06 01000000 08 0900000000000000 01 01 01 01",
         pinned,
         {}},
        {"muted, two items", &decodeWithDecoder, "f100 06 01000000 08 0900000000000000", muted, {}},
        {"muted, four items",
         &decodeWithDecoder,
         "f100 06 01000000 08 0900000000000000 01 01 01 01",
         muted,
         {}},
        {"muted, Int8 at three items",
         &decodeWithDecoder,
         "f100 06 01000000 08 0900000000000000 02 01",
         {},
         {R"(Wrong args: "ArgList[Int32:1, Int64:9, Int8:1]")",
          "Cannot create SetRoomNotificationsMutedRequest from QByteArray"}},
        {"auto add without its flag",
         &decodeWithDecoder,
         "6c01 06 01000000 08 0900000000000000",
         {},
         {twoItems, "Cannot create SetAutoAddNewUsersToRoomRequest from QByteArray"}},
        {"self add without its flag",
         &decodeWithDecoder,
         "6e01 06 01000000 08 0900000000000000",
         {},
         {twoItems, "Cannot create SetCanUsersSelfAddToRoomRequest from QByteArray"}},
        {"self remove without its flag",
         &decodeWithDecoder,
         "7001 06 01000000 08 0900000000000000",
         {},
         {twoItems, "Cannot create SetCanUsersSelfRemoveFromRoomRequest from QByteArray"}},
        {"moderator without its flag",
         &decodeWithDecoder,
         "c200 06 01000000 08 0200000000000000 08 0300000000000000",
         {},
         {R"(Wrong args: "ArgList[Int32:1, Int64:2, Int64:3]")",
          "Cannot create SetPublicRoomModeratorRequest from QByteArray"}},
        {"no rooms to join",
         &decodeWithDecoder,
         "7401 06 01000000 08 0700000000000000 12 00000000",
         QStringLiteral("AddUserToPublicRoomsRequest[m_userId=7, m_roomIds={}]"),
         {}},
        {"rooms added without the list",
         &decodeWithDecoder,
         "7501 06 04000000 18 00000000",
         {},
         {R"(Wrong args: "ArgList[Int32:4, ByteArray(0)[]]")",
          "Cannot create AddUserToPublicRoomsResponse from QByteArray"}},
        {"data sync with items",
         &decodeWithDecoder,
         "4500 06 01000000 01 01",
         QStringLiteral("DataSyncRequiredEvent[]"),
         {}},
        {"data sync with no list", &decodeWithDecoder, "4500 06 0100", {}, {"Cannot create args"}},
    });
}

// The event is neither kind of message, so code that sorts messages into requests and responses
// has to handle it apart.
TEST(RoomMembershipMessagesTest, DataSyncEventIsNoRequestOrResponse)
{
    const DataSyncRequiredEvent event;
    // A default-built event is valid although it carries no data; having no items does not make it
    // null.
    EXPECT_FALSE(event.isNull());
    EXPECT_FALSE(event.isRequest());
    EXPECT_FALSE(event.isResponse());
    EXPECT_EQ(event.toArgs().count(), 0);
    // Passing true builds the null form, which shows in the text as "Null" between the brackets.
    EXPECT_EQ(DataSyncRequiredEvent(true).toString(),
              QStringLiteral("DataSyncRequiredEvent[Null]"));
}

} // namespace
