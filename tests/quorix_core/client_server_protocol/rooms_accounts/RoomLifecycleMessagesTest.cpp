/*
 * Pins the bytes and texts of the messages that create, rename, archive, clone and delete rooms.
 * Golden rows go through checkGolden, which encodes, decodes and encodes again; payloads with
 * missing, extra or mistyped items go through checkDepartures, which compares the result and the
 * exact log lines. The two create requests are decoded through their own fromArgs, the others
 * through the general decoder, and this changes which log lines a bad payload leaves.
 */
#include <gtest/gtest.h>

#include "ClonePublicRoomRequest.h"
#include "ClonePublicRoomResponse.h"
#include "CreatePrivateRoomRequest.h"
#include "CreatePublicRoomRequest.h"
#include "DeleteRoomRequest.h"
#include "MessageRows.h"
#include "RenamePublicRoomRequest.h"
#include "SetRoomArchivedRequest.h"

using namespace client_server_protocol;
using namespace message_rows;

namespace {

// Text of a default ResponseError. Its byte form is empty, so in the rows it is the item 18
// 00000000.
const QString kNoError
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");
// Text of ResponseError("abc"): an error made from a text alone takes the code CommonError. Its
// nested record is 10 bytes long (0a000000): an Int8 item 02 01, then the string item 1a with
// length 3 and the bytes 616263.
const QString kAbc
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=abc]");

// A row's hex starts with the message type in two little-endian bytes, so b400 is 0x00b4, or 180.
// Tagged items follow, the request id first: 06 07000000 is the Int32 7, 08 0500000000000000 the
// Int64 5, 01 01 a true Bool. The spaces are for the reader; fromHex skips them.
TEST(RoomLifecycleMessagesTest, GoldenRows)
{
    checkGolden({
        golden(CreatePublicRoomRequest(7, QStringLiteral("Ops")),
               "b400 06 07000000 1a 03000000 4f7073",
               QStringLiteral("CreatePublicRoomRequest[m_roomName=Ops]"),
               byFromArgs<CreatePublicRoomRequest>()),
        golden(CreatePrivateRoomRequest(8, 42), "ba00 06 08000000 08 2a00000000000000",
               QStringLiteral("CreatePrivateRoomRequest[m_userId=42]"),
               byFromArgs<CreatePrivateRoomRequest>()),
        golden(DeleteRoomRequest(9, 5), "b600 06 09000000 08 0500000000000000",
               QStringLiteral("DeleteRoomRequest[m_roomId=5]")),
        golden(DeleteRoomResponse(9, ResponseError()), "b700 06 09000000 18 00000000",
               QStringLiteral("DeleteRoomResponse[requestId()=9, %1]").arg(kNoError)),
        golden(RenamePublicRoomRequest(10, 5, QStringLiteral("Ops")),
               "b800 06 0a000000 08 0500000000000000 1a 03000000 4f7073",
               QStringLiteral("RenamePublicRoomRequest[m_roomId=5, m_roomName=Ops]")),
        golden(RenamePublicRoomResponse(10, ResponseError(QStringLiteral("abc"))),
               "b900 06 0a000000 18 0a000000 0201 1a 03000000 616263",
               QStringLiteral("RenamePublicRoomResponse[requestId()=10, %1]").arg(kAbc)),
        golden(SetRoomArchivedRequest(11, 5, true), "bc00 06 0b000000 08 0500000000000000 01 01",
               QStringLiteral("SetRoomArchivedRequest[m_roomId=5, m_isRoomArchived=true]")),
        golden(SetRoomArchivedResponse(11, ResponseError()), "bd00 06 0b000000 18 00000000",
               QStringLiteral("SetRoomArchivedResponse[requestId()=11, %1]").arg(kNoError)),
        golden(
            ClonePublicRoomRequest(12, 5, QStringLiteral("Copy")),
            "7201 06 0c000000 08 0500000000000000 1a 04000000 436f7079",
            QStringLiteral("ClonePublicRoomRequest[m_roomIdToBeCloned=5, m_clonedRoomName=Copy]")),
        golden(ClonePublicRoomResponse(12, 77), "7301 06 0c000000 18 00000000 08 4d00000000000000",
               QStringLiteral("ClonePublicRoomResponse[requestId()=12, %1, m_createdRoomId=77]")
                   .arg(kNoError)),
        // The error form keeps the id item, as -1.
        golden(ClonePublicRoomResponse(13, ResponseError(QStringLiteral("abc"))),
               "7301 06 0d000000 18 0a000000 0201 1a 03000000 616263 08 ffffffffffffffff",
               QStringLiteral("ClonePublicRoomResponse[requestId()=13, %1, m_createdRoomId=-1]")
                   .arg(kAbc)),
    });
}

// The archived flag is read when there are exactly three items. With two or four the request still
// decodes, quietly, as false, even though the four-item payload holds 01 01 in the flag's place.
// At three items the type counts as well, so an Int8 there fails the decode. An empty text in a
// row means that nothing may be decoded. The general decoder adds its "Cannot create" line after
// "Wrong args"; the row using fromArgs expects the first line alone.
TEST(RoomLifecycleMessagesTest, ArchivedFlagOnlyAtExactlyThreeItems)
{
    const QString archived
        = QStringLiteral("SetRoomArchivedRequest[m_roomId=5, m_isRoomArchived=%1]");
    checkDepartures({
        {"two items",
         &decodeWithDecoder,
         "bc00 06 07000000 08 0500000000000000",
         archived.arg("false"),
         {}},
        {"three items",
         &decodeWithDecoder,
         "bc00 06 07000000 08 0500000000000000 01 01",
         archived.arg("true"),
         {}},
        {"four items",
         &decodeWithDecoder,
         "bc00 06 07000000 08 0500000000000000 01 01 06 01000000",
         archived.arg("false"),
         {}},
        {"Int8 as the third item",
         &decodeWithDecoder,
         "bc00 06 07000000 08 0500000000000000 02 01",
         {},
         {R"(Wrong args: "ArgList[Int32:7, Int64:5, Int8:1]")",
          "Cannot create SetRoomArchivedRequest from QByteArray"}},
        {"name as bytes",
         byFromArgs<CreatePublicRoomRequest>(),
         "b400 06 07000000 18 03000000 4f7073",
         {},
         {R"(Wrong args: "ArgList[Int32:7, ByteArray(3)[79, 112, 115]]")"}},
        {"clone answer without the id",
         &decodeWithDecoder,
         "7301 06 03000000 18 00000000",
         {},
         {R"(Wrong args: "ArgList[Int32:3, ByteArray(0)[]]")",
          "Cannot create ClonePublicRoomResponse from QByteArray"}},
    });
}

// The args lack the third item, the room id, so fromArgs gives a null response. It keeps nothing
// of what it was given: the request id reads 0, not 3. The room id reads -1, the same value as in
// the error form, so -1 alone does not tell the two apart.
TEST(RoomLifecycleMessagesTest, NullCloneAnswerHoldsMinusOne)
{
    ArgList args;
    args.addInt32(3);
    args.addByteArray(QByteArray());
    LogCapture log;
    const ClonePublicRoomResponse response = ClonePublicRoomResponse::fromArgs(args);
    EXPECT_TRUE(response.isNull());
    EXPECT_EQ(response.createdRoomId(), -1);
    EXPECT_EQ(response.requestId(), 0);
}

// Both requests are handed over with their fromArgs decode, as in their golden rows.
TEST(RoomLifecycleMessagesTest, ClassChecksOfRequestsAnsweredElsewhere)
{
    message_checks::checkClass<CreatePublicRoomRequest>(byFromArgs<CreatePublicRoomRequest>(),
                                                        false);
    message_checks::checkClass<CreatePrivateRoomRequest>(byFromArgs<CreatePrivateRoomRequest>(),
                                                         false);
}

} // namespace
