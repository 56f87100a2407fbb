#include <gtest/gtest.h>

#include "BasicGlobalPermissionsRequest.h"
#include "BasicPrivateRoomPermissionsRequest.h"
#include "BasicPublicRoomPermissionsRequest.h"
#include "MessageRows.h"
#include "SetBasicGlobalPermissionsRequest.h"
#include "SetBasicPrivateRoomPermissionsRequest.h"
#include "SetBasicPublicRoomPermissionsRequest.h"
#include "SetPersonalGlobalPermissionsRequest.h"
#include "SetPersonalRoomPermissionsRequest.h"
#include "SetSpecificRoomPermissionsRequest.h"
#include "UserPictureRequest.h"
#include "UserPicturesChecksumRequest.h"
#include "UsersByUserIdsRequest.h"

using namespace client_server_protocol;
using namespace message_rows;

namespace {

const QString kNoError
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");

QString noError(const char *name, int requestId)
{
    return QStringLiteral("%1[requestId()=%2, %3]")
        .arg(QLatin1String(name))
        .arg(requestId)
        .arg(kNoError);
}

TEST(UserLookupMessagesTest, GoldenRows)
{
    checkGolden({
        golden(UserPicturesChecksumRequest(1), "1100 06 01000000",
               QStringLiteral("UserPicturesChecksumRequest[requestId()=1]")),
        golden(UserPictureRequest(2, 5, 1700000000000),
               "1300 06 02000000 08 0500000000000000 08 0068e5cf8b010000",
               QStringLiteral("UserPictureRequest[requestId()=2, m_userId=5, "
                              "m_userPictureLastModifiedUtcMillis=1700000000000]")),
        golden(UsersByUserIdsRequest(3, {3, 12}),
               "6300 06 03000000 12 02000000 0300000000000000 0c00000000000000",
               QStringLiteral("UsersByUserIdsRequest[requestId()=3, m_userIds={3,12}]")),
    });
}

TEST(UserLookupMessagesTest, ExtraItemsEmptyListsAndWrongTypes)
{
    checkDepartures({
        {"checksums with an extra item",
         &decodeWithDecoder,
         "1100 06 01000000 01 01",
         QStringLiteral("UserPicturesChecksumRequest[requestId()=1]"),
         {}},
        {"picture time as Int32",
         &decodeWithDecoder,
         "1300 06 02000000 08 0500000000000000 06 07000000",
         {},
         {R"(Wrong args: "ArgList[Int32:2, Int64:5, Int32:7]")",
          "Cannot create UserPictureRequest from QByteArray"}},
        {"no user ids",
         &decodeWithDecoder,
         "6300 06 03000000 12 00000000",
         QStringLiteral("UsersByUserIdsRequest[requestId()=3, m_userIds={}]"),
         {}},
        {"ids as a nested list",
         &decodeWithDecoder,
         "6300 06 03000000 16 00000000",
         {},
         {R"(Wrong args: "ArgList[Int32:3, ArgList[]]")",
          "Cannot create UsersByUserIdsRequest from QByteArray"}},
    });
}

GlobalPermissions mixedGlobal()
{
    return GlobalPermissions(PermissionState::Granted, PermissionState::Denied,
                             PermissionState::Inherited, PermissionState::Granted,
                             PermissionState::Denied, PermissionState::Inherited,
                             PermissionState::Granted);
}

RoomPermissions mixedRoom()
{
    RoomPermissions permissions;
    permissions.setCanSendTextMessagesInMainThread(PermissionState::Denied);
    permissions.setCanSendTextMessagesInDiscussion(PermissionState::Granted);
    return permissions;
}

TEST(PermissionMessagesTest, GoldenRows)
{
    const GlobalPermissions global = mixedGlobal();
    const RoomPermissions room = mixedRoom();
    const QByteArray globalItem = blobItem(global.toByteArray());
    const QByteArray roomItem = blobItem(room.toByteArray());
    checkGolden({
        golden(BasicGlobalPermissionsRequest(1), "ec00 06 01000000",
               QStringLiteral("BasicGlobalPermissionsRequest[requestId()=1]")),
        golden(SetBasicGlobalPermissionsRequest(2, global),
               hexBytes("ee00 06 02000000") + globalItem,
               QStringLiteral("SetBasicGlobalPermissionsRequest[m_basicGlobalPermissions=%1]")
                   .arg(global.toString())),
        golden(SetBasicGlobalPermissionsResponse(2, ResponseError()),
               "ef00 06 02000000 18 00000000", noError("SetBasicGlobalPermissionsResponse", 2)),
        golden(BasicPublicRoomPermissionsRequest(3), "2501 06 03000000",
               QStringLiteral("BasicPublicRoomPermissionsRequest[requestId()=3]")),
        golden(
            SetBasicPublicRoomPermissionsRequest(4, room), hexBytes("2701 06 04000000") + roomItem,
            QStringLiteral("SetBasicPublicRoomPermissionsRequest[m_basicPublicRoomPermissions=%1]")
                .arg(room.toString())),
        golden(SetBasicPublicRoomPermissionsResponse(4, ResponseError()),
               "2801 06 04000000 18 00000000", noError("SetBasicPublicRoomPermissionsResponse", 4)),
        golden(BasicPrivateRoomPermissionsRequest(5), "3201 06 05000000",
               QStringLiteral("BasicPrivateRoomPermissionsRequest[requestId()=5]")),
        golden(SetBasicPrivateRoomPermissionsRequest(6, RoomPermissions()),
               hexBytes("3401 06 06000000") + blobItem(RoomPermissions().toByteArray()),
               QStringLiteral(
                   "SetBasicPrivateRoomPermissionsRequest[m_basicPrivateRoomPermissions=%1]")
                   .arg(RoomPermissions().toString())),
        golden(SetBasicPrivateRoomPermissionsResponse(6, ResponseError()),
               "3501 06 06000000 18 00000000",
               noError("SetBasicPrivateRoomPermissionsResponse", 6)),
        golden(SetSpecificRoomPermissionsRequest(7, 9, room),
               hexBytes("2a01 06 07000000 08 0900000000000000") + roomItem,
               QStringLiteral("SetSpecificRoomPermissionsRequest[m_roomId=9, "
                              "m_specificRoomPermissions=%1]")
                   .arg(room.toString())),
        golden(SetSpecificRoomPermissionsResponse(7, ResponseError()),
               "2b01 06 07000000 18 00000000", noError("SetSpecificRoomPermissionsResponse", 7)),
        golden(SetPersonalGlobalPermissionsRequest(8, 5, global),
               hexBytes("2c01 06 08000000 08 0500000000000000") + globalItem,
               QStringLiteral("SetPersonalGlobalPermissionsRequest[m_userId=5, "
                              "m_personalGlobalPermissions=%1]")
                   .arg(global.toString())),
        golden(SetPersonalGlobalPermissionsResponse(8, ResponseError()),
               "2d01 06 08000000 18 00000000", noError("SetPersonalGlobalPermissionsResponse", 8)),
        // User 5 first on the wire, room 9 first in the text.
        golden(SetPersonalRoomPermissionsRequest(9, 5, 9, room),
               hexBytes("2e01 06 09000000 08 0500000000000000 08 0900000000000000") + roomItem,
               QStringLiteral("SetPersonalRoomPermissionsRequest[m_roomId=9, m_userId=5, "
                              "m_personalRoomPermissions=%1]")
                   .arg(room.toString())),
        golden(SetPersonalRoomPermissionsResponse(9, ResponseError()),
               "2f01 06 09000000 18 00000000", noError("SetPersonalRoomPermissionsResponse", 9)),
    });
}

TEST(PermissionMessagesTest, RejectedRecordsOlderFormAndMissingItems)
{
    const GlobalPermissions older(PermissionState::Granted, PermissionState::Denied,
                                  PermissionState::Granted, PermissionState::Granted,
                                  PermissionState::Granted, PermissionState::Granted,
                                  PermissionState::Granted);
    checkDepartures({
        {"global set as a text",
         &decodeWithDecoder,
         "ee00 06 02000000 1a 01000000 78",
         {},
         {R"(Wrong args: "ArgList[Int32:2, String[x]]")",
          "Cannot create SetBasicGlobalPermissionsRequest from QByteArray"}},
        {"older two-flag global form",
         &decodeWithDecoder,
         "ee00 06 02000000 18 04000000 01 01 01 00",
         QStringLiteral("SetBasicGlobalPermissionsRequest[m_basicGlobalPermissions=%1]")
             .arg(older.toString()),
         {}},
        {"global bytes the record rejects",
         &decodeWithDecoder,
         "2c01 06 08000000 08 0500000000000000 18 01000000 ff",
         {},
         {"ArgMap::fromByteArray failed",
          R"(Wrong args: "ArgList[Int32:8, Int64:5, ByteArray(1)[-1]]")",
          "Cannot create SetPersonalGlobalPermissionsRequest from QByteArray"}},
        {"room bytes the record rejects",
         &decodeWithDecoder,
         "2701 06 04000000 18 01000000 ff",
         {},
         {"ArgMap::fromByteArray failed", R"(Wrong args: "ArgList[Int32:4, ByteArray(1)[-1]]")",
          "Cannot create SetBasicPublicRoomPermissionsRequest from QByteArray"}},
        {"specific without the record",
         &decodeWithDecoder,
         "2a01 06 07000000 08 0900000000000000",
         {},
         {R"(Wrong args: "ArgList[Int32:7, Int64:9]")",
          "Cannot create SetSpecificRoomPermissionsRequest from QByteArray"}},
        {"private read with extra items",
         &decodeWithDecoder,
         "3201 06 05000000 01 01 06 01000000",
         QStringLiteral("BasicPrivateRoomPermissionsRequest[requestId()=5]"),
         {}},
    });
}

TEST(PermissionMessagesTest, RecordsComeBackWhole)
{
    const RoomPermissions room = mixedRoom();
    const SetPersonalRoomPermissionsRequest request(3, 5, 9, room);
    const SetPersonalRoomPermissionsRequest back
        = SetPersonalRoomPermissionsRequest::fromArgs(request.toArgs());
    EXPECT_EQ(back.userId(), 5);
    EXPECT_EQ(back.roomId(), 9);
    EXPECT_EQ(back.personalRoomPermissions().toByteArray(), room.toByteArray());
    EXPECT_EQ(back.personalRoomPermissions().canRecordMeetings(), PermissionState::Inherited);
    const SetBasicGlobalPermissionsRequest null
        = client_server_protocol_impl::MessageAccess::makeNull<SetBasicGlobalPermissionsRequest>();
    EXPECT_EQ(null.basicGlobalPermissions().toByteArray(), GlobalPermissions().toByteArray());
}

} // namespace
