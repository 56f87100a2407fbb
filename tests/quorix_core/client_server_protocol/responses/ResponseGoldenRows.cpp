/*
 * Builds the table of golden rows for requests, responses and one event, and hands it out through
 * responseGoldenRows. A row ties together a name, a factory for the message, the frame as hex
 * digits and the debug text. Most frames are written out by hand, so that a change in a writer
 * shows up as a difference; forms of nested entities with their own writers are framed by
 * nestedHex. The some... helpers supply the same value to the factory, the frame and the text of a
 * row, and therefore have to return equal objects on each call.
 */
#include "ResponseGoldenRows.h"

#include <QtEndian>

#include "AppendAttachmentChunkRequest.h"
#include "AppendAttachmentChunkResponse.h"
#include "AttachmentChunkRequest.h"
#include "AttachmentChunkResponse.h"
#include "AttachmentFileInfoRequest.h"
#include "AttachmentFileInfoResponse.h"
#include "AttachmentIdToLastModifiedResponse.h"
#include "AttachmentPagesResponse.h"
#include "AttachmentSummaryChecksumsResponse.h"
#include "AttachmentThumbnailRequest.h"
#include "AttachmentThumbnailResponse.h"
#include "AttachmentsResponse.h"
#include "BasicGlobalPermissionsResponse.h"
#include "BasicPrivateRoomPermissionsResponse.h"
#include "BasicPublicRoomPermissionsResponse.h"
#include "CreateAttachmentResponse.h"
#include "CreatePrivateRoomResponse.h"
#include "CreatePublicRoomResponse.h"
#include "CreateTextMessageResponse.h"
#include "CreateUserResponse.h"
#include "NudgeEvent.h"
#include "PingScoresResponse.h"
#include "PingTimesResponse.h"
#include "PresenceStatusesRequest.h"
#include "PresenceStatusesResponse.h"
#include "RenewWebApiAccessTokenResponse.h"
#include "RoomsByRoomIdsResponse.h"
#include "SearchUserRequest.h"
#include "SearchUserResponse.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetAttachmentThumbnailRequest.h"
#include "SetUserIntercomSummaryRequest.h"
#include "SetUserNameResponse.h"
#include "SetUserPasswordResponse.h"
#include "SetUserPictureRequest.h"
#include "TextMessageIdToLastModifiedResponse.h"
#include "TextMessageSummaryChecksumsResponse.h"
#include "UpdateAttachmentStateRequest.h"
#include "UpdateTextMessageResponse.h"
#include "UserIntercomSummariesResponse.h"
#include "UserPictureResponse.h"
#include "UserPicturesChecksumResponse.h"
#include "UsersByUserIdsResponse.h"

using namespace client_server_protocol;

namespace {

// The text a response prints for an error object that was left at its default. On the wire the
// matching item, where a response sends one, is the empty ByteArray 1800000000. Some responses,
// such as PingScoresResponse, print this text although their frame has no error item at all, so
// the text alone does not tell whether one was sent.
const QString kNoError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

// Wraps a constructor call for later, so that a row can describe a message without holding one.
// Args is deduced from the values passed, and a bare braced list cannot be deduced. Rows therefore
// spell out the type of such an argument, as in QVector<qint64> {5, 5}; plain braces would not
// compile. The explicit qint64(44) fixes the deduced type in the same way, where a plain 44 would
// be stored as an int and converted only when the message is constructed.
template<typename X, typename... Args>
std::function<std::unique_ptr<NetworkMessage>()> make(Args... args)
{
    // The arguments are captured by copy, so the function stays valid long after buildRows has
    // returned; a capture by reference would dangle. Each call constructs a new message that
    // belongs to the caller, and a row can be used repeatedly without one use affecting the next.
    // Inside the lambda the copies are const, so X needs a constructor that takes its arguments by
    // value or by const reference.
    return [=] { return std::unique_ptr<NetworkMessage>(new X(args...)); };
}

// The ByteArray item framing of a nested entity form that its own writer
// produces: tag 0x18, little-endian length, the bytes. The entity forms have
// golden tests of their own.
QByteArray nestedHex(const QByteArray &bytes)
{
    // The length is put into little-endian order first, because the next line reads the four bytes
    // of this variable straight from memory. On a big-endian host the digits would otherwise come
    // out reversed and match no frame.
    const qint32 length = qToLittleEndian(qint32(bytes.size()));
    // The result is hex text and not bytes. For the two bytes 0102 it is 18 02000000 0102 without
    // the blanks, the same item as in the checksum rows; for no bytes it is 1800000000. To nest an
    // item inside another, the inner text must go through fromHex first, as the row for
    // AttachmentsResponse with an attachment does. Passing the text directly would double the
    // length and encode the digits themselves.
    return "18" + QByteArray(reinterpret_cast<const char *>(&length), 4).toHex() + bytes.toHex();
}

// Sets one state to Denied and one to Granted and leaves the others as the constructor made them.
// The row calls this once each for the message, the frame and the text. Since frame and text come
// from the class's own writer and toString, the row pins how the response carries the permissions
// and not how they are encoded.
GlobalPermissions someGlobalPermissions()
{
    GlobalPermissions permissions;
    permissions.setCanCreatePublicRoom(PermissionState::Denied);
    permissions.setCanCreatePrivateRoom(PermissionState::Granted);
    return permissions;
}

// Shared by the public and the private room permission responses. Their payloads are the same
// apart from the request id, so the message type at the head, 2601 or 3301, is what tells the
// decoder which class to build. A change to these states moves message, frame and text of both
// rows together, and no digits need to be edited by hand.
RoomPermissions someRoomPermissions()
{
    RoomPermissions permissions;
    permissions.setCanCreateIssues(PermissionState::Denied);
    permissions.setCanSendTextMessagesInMainThread(PermissionState::Granted);
    return permissions;
}

// The attachment used by the two rows that carry one. Its values are repeated digit by digit in
// someAttachmentHex, so a change here has to be made there as well, or the frames of both rows
// stop matching. The texts need no such care: one is built from this object's toString and the
// other shows just the number of attachments.
Attachment someAttachment()
{
    // The numbers 1, 2, 3, 10, 100 and 200 all differ, so two items written in the wrong order
    // change the frame. With equal values such a swap would go unnoticed. The arguments stand in
    // the same order as the items of the serialised form, which makes the two easy to compare.
    return Attachment(1, 2, 3, AttachmentState::ReadyForDownloadFromServerToClient,
                      QStringLiteral("a.txt"), 10, QByteArray::fromHex("01"),
                      AttachmentProperties(), 100, 200);
}

// The attachment form's ten items, its properties in their own form.
QByteArray someAttachmentHex()
{
    // Items follow the constructor's arguments: three Int64 values, the state as Int8 0f, and a
    // String of five bytes 612e747874, which is "a.txt". Then come Int64 10 as 0a, a ByteArray
    // with the single byte 01, the nested properties, and 100 and 200 as 64 and c8. The blanks
    // remain in the result, so callers pass it through fromHex before framing it. The properties
    // are the one part taken from a writer and not written by hand.
    return "080100000000000000 080200000000000000 080300000000000000 020f 1a05000000612e747874 "
           "080a00000000000000 180100000001 "
        + nestedHex(AttachmentProperties().toByteArray())
        + " 086400000000000000 08c800000000000000";
}

// Number values are sent with the low byte first: 12345 is 0x3039 and appears as 3930000000000000,
// and -1 is eight bytes of ff. Tags seen in the rows are 01 for a bool, 02 for Int8, 06 for Int32,
// 08 for Int64, 0e for a list of Int16, 12 for a list of Int64, 18 for ByteArray and 1a for
// String. The last three and 0e are followed by an Int32 length or count. When a payload changes
// size, the length of every ByteArray item around it has to be adjusted too.
QList<GoldenRow> buildRows()
{
    // Sixteen bytes, hence the item head 1810000000 in the row. The expected text gives the size
    // and not the bytes, so a toString that printed the token would fail the comparison. The
    // digits are repeated in the frame and must be changed in both places.
    const QByteArray token = QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    // The list {9, 3, 3} is unsorted and has a duplicate on purpose: the row expects two rooms, 3
    // and 9, in the frame and in the text. The four lists are receive audio, stream audio, receive
    // camera and stream camera, and the two empty ones are sent with count 0 and not left out.
    // SetUserIntercomSummaryRequest behaves differently, as its {5, 5} travels with both entries.
    const UserIntercomSummary summary(7, {9, 3, 3}, {}, {1}, {});
    // Maps are sent in key order, whatever the order of the initialiser: {10, 3} goes out as 3,
    // then 10. The checksum map's length 1f is 31, made up of 9 + 6 bytes for room 3 and 9 + 7 for
    // room 10. An entity page is framed twice, 0x19 (25) bytes for the page inside 0x1e (30) for
    // the list, since the inner head takes five. Rows built from a request id and an error alone
    // show that the missing id is sent as -1. Just the UpdateAttachmentStateResponse row gives a
    // fifth value, false.
    return {
        {"PingScoresResponse",
         make<PingScoresResponse>(
             7, QMultiMap<qint64, PingScore> {{3, PingScore(20, 4)}, {9, PingScore(250, -1)}}),
         "9600 0607000000 1818000000 03000000000000001400 0400 0900000000000000 fa00 ffff",
         "PingScoresResponse[requestId()=7, error()=" + kNoError
             + ", 3=PingScore[m_latencyInMillis=20, m_jitterInMillis=4], "
               "9=PingScore[m_latencyInMillis=250, m_jitterInMillis=-1]]"},
        {"PingTimesResponse",
         make<PingTimesResponse>(8, PingTimes {{5, RoundTripTimeList {10, -3}}}),
         "9800 0608000000 080500000000000000 0e020000000a00fdff",
         "PingTimesResponse[requestId()=8, error()=" + kNoError
             + ", m_pingTimes=PingTimes[5={10, -3}]]"},
        {"RenewWebApiAccessTokenResponse", make<RenewWebApiAccessTokenResponse>(9, token),
         "f400 0609000000 1810000000a1b2c3d4e5f60718293a4b5c6d7e8f90",
         "RenewWebApiAccessTokenResponse[requestId()=9, error()=" + kNoError
             + ", m_webApiAccessToken.size()=16]"},
        {"CreateTextMessageResponse", make<CreateTextMessageResponse>(10, qint64(12345)),
         "c700 060a000000 1800000000 083930000000000000",
         "CreateTextMessageResponse[requestId()=10, error()=" + kNoError
             + ", m_createdTextMessageId=12345]"},
        {"CreateTextMessageResponse with error",
         make<CreateTextMessageResponse>(
             11, ResponseError(ResponseErrorCode::ServerError, QStringLiteral("db"))),
         "c700 060b000000 18090000000203 1a020000006462 08ffffffffffffffff",
         "CreateTextMessageResponse[requestId()=11, error()=ResponseError[m_errorCode."
         "name()=ServerError, m_errorText=db], m_createdTextMessageId=-1]"},
        {"UpdateTextMessageResponse", make<UpdateTextMessageResponse>(12, qint64(77)),
         "c900 060c000000 1800000000 084d00000000000000",
         "UpdateTextMessageResponse[requestId()=12, error()=" + kNoError
             + ", m_updatedTextMessageId=77]"},
        {"UpdateTextMessageResponse with error",
         make<UpdateTextMessageResponse>(
             13, ResponseError(ResponseErrorCode::CommonError, QStringLiteral("x"))),
         "c900 060d000000 18080000000201 1a0100000078 08ffffffffffffffff",
         "UpdateTextMessageResponse[requestId()=13, error()=ResponseError[m_errorCode."
         "name()=CommonError, m_errorText=x], m_updatedTextMessageId=-1]"},
        {"TextMessageSummaryChecksumsResponse",
         make<TextMessageSummaryChecksumsResponse>(
             5,
             QMap<qint64, QByteArray> {{10, QByteArray::fromHex("0102")},
                                       {3, QByteArray::fromHex("ab")}}),
         "3800 0605000000 181f000000 080300000000000000 1801000000ab 080a00000000000000 "
         "18020000000102",
         "TextMessageSummaryChecksumsResponse[m_requestId=5, m_error=" + kNoError
             + ", m_roomIdToChecksumMap{3:ab, 10:0102}]"},
        {"TextMessageIdToLastModifiedResponse",
         make<TextMessageIdToLastModifiedResponse>(
             6, qint64(4), EntityIdRange(100, 200),
             EntityIdToLastModifiedMap {{150, 1700000000000}}),
         "3c00 0606000000 080400000000000000 086400000000000000 08c800000000000000 "
         "1810000000 9600000000000000 0068e5cf8b010000",
         "TextMessageIdToLastModifiedResponse[requestId()=6, error()=" + kNoError
             + ", m_roomId=4, m_requestedTextMessageIdRange=EntityIdRange[100..200], "
               "m_textMessageIdToLastModifiedMap=EntityIdToLastModifiedMap[150:1700000000000]]"},
        {"NudgeEvent", make<NudgeEvent>(qint64(21), qint64(22)),
         "e700 081500000000000000 081600000000000000",
         "NudgeEvent[m_roomId=21, m_senderUserId=22]"},
        {"CreateAttachmentResponse", make<CreateAttachmentResponse>(14, Attachment()),
         "7100 060e000000 1800000000 1800000000",
         "CreateAttachmentResponse[requestId()=14, error()=" + kNoError
             + ", m_attachment=Attachment[Null]]"},
        {"AttachmentsResponse", make<AttachmentsResponse>(15, AttachmentList()),
         "7300 060f000000 1800000000",
         "AttachmentsResponse[requestId()=15, error()=" + kNoError + ", m_attachments.size()=0]"},
        {"CreateAttachmentResponse with an attachment",
         make<CreateAttachmentResponse>(57, someAttachment()),
         "7100 0639000000 1800000000 " + nestedHex(QByteArray::fromHex(someAttachmentHex())),
         "CreateAttachmentResponse[requestId()=57, error()=" + kNoError
             + ", m_attachment=" + someAttachment().toString() + "]"},
        {"AttachmentsResponse with an attachment",
         make<AttachmentsResponse>(58, AttachmentList(QList<Attachment> {someAttachment()})),
         "7300 063a000000 "
             + nestedHex(QByteArray::fromHex(nestedHex(QByteArray::fromHex(someAttachmentHex())))),
         "AttachmentsResponse[requestId()=58, error()=" + kNoError + ", m_attachments.size()=1]"},
        {"AttachmentIdToLastModifiedResponse",
         make<AttachmentIdToLastModifiedResponse>(16, qint64(2), EntityIdRange(1, 9),
                                                  EntityIdToLastModifiedMap()),
         "4200 0610000000 080200000000000000 080100000000000000 080900000000000000 1800000000",
         "AttachmentIdToLastModifiedResponse[requestId()=16, error()=" + kNoError
             + ", m_roomId=2, m_requestedAttachmentIdRange=EntityIdRange[1..9], "
               "m_attachmentIdToLastModifiedMap=EntityIdToLastModifiedMap[]]"},
        {"AttachmentPagesResponse",
         make<AttachmentPagesResponse>(
             17, qint64(3), EntityPageList {EntityPage(1, 9, QByteArray::fromHex("0a0b"))}),
         "4000 0611000000 080300000000000000 181e000000 1819000000 080100000000000000 "
         "080900000000000000 18020000000a0b",
         "AttachmentPagesResponse[requestId()=17, error()=" + kNoError
             + ", m_roomId=3, m_attachmentPages=EntityPageList[{1-9:0a0b}]]"},
        {"AttachmentSummaryChecksumsResponse",
         make<AttachmentSummaryChecksumsResponse>(
             5,
             QMap<qint64, QByteArray> {{3, QByteArray::fromHex("ab")},
                                       {10, QByteArray::fromHex("0102")}}),
         "3e00 0605000000 181f000000 080300000000000000 1801000000ab 080a00000000000000 "
         "18020000000102",
         "AttachmentSummaryChecksumsResponse[m_requestId=5, m_error=" + kNoError
             + ", m_roomIdToChecksumMap{3:ab, 10:0102}]"},
        {"AttachmentFileInfoRequest", make<AttachmentFileInfoRequest>(18, qint64(44)),
         "4c00 0612000000 082c00000000000000",
         "AttachmentFileInfoRequest[requestId()=18, m_attachmentId=44]"},
        {"AttachmentFileInfoResponse",
         make<AttachmentFileInfoResponse>(19, qint64(44), true, qint64(4096)),
         "4d00 0613000000 082c00000000000000 0101 080010000000000000",
         "AttachmentFileInfoResponse[requestId()=19, error()=" + kNoError
             + ", m_attachmentId=44, m_isFileExistOnServer=true, m_uploadedPartSize=4096]"},
        {"UpdateAttachmentStateRequest",
         make<UpdateAttachmentStateRequest>(
             20, qint64(44), AttachmentState(AttachmentState::ReadyForDownloadFromServerToClient)),
         "4a00 0614000000 082c00000000000000 020f",
         "UpdateAttachmentStateRequest[requestId()=20, m_attachmentId=44, "
         "m_attachmentState.name()=ReadyForDownloadFromServerToClient]"},
        {"UpdateAttachmentStateResponse", make<UpdateAttachmentStateResponse>(21, ResponseError()),
         "4b00 0615000000 1800000000",
         "UpdateAttachmentStateResponse[requestId()=21, error()=" + kNoError + "]", false},
        {"SetAttachmentFileChecksumRequest",
         make<SetAttachmentFileChecksumRequest>(22, qint64(44), QByteArray::fromHex("0aff")),
         "0a01 0616000000 082c00000000000000 18020000000aff",
         "SetAttachmentFileChecksumRequest[isNull()=false, requestId()=22, m_attachmentId=44, "
         "m_attachmentFileChecksum=0aff]"},
        {"SetAttachmentFileChecksumResponse",
         make<SetAttachmentFileChecksumResponse>(23, ResponseError()), "0b01 0617000000 1800000000",
         "SetAttachmentFileChecksumResponse[requestId()=23, error()=" + kNoError + "]"},
        {"AppendAttachmentChunkRequest",
         make<AppendAttachmentChunkRequest>(24, qint64(44), qint64(1024), QByteArray("hello")),
         "2700 0618000000 082c00000000000000 080004000000000000 180500000068656c6c6f",
         "AppendAttachmentChunkRequest[requestId()=24, m_attachmentId=44, m_chunkOffset=1024, "
         "m_chunkData.size()=5]"},
        {"AppendAttachmentChunkResponse",
         make<AppendAttachmentChunkResponse>(
             25, qint64(44),
             AppendAttachmentChunkError(AppendAttachmentChunkError::WrongChunkOffsetError)),
         "2800 0619000000 1800000000 082c00000000000000 0203",
         "AppendAttachmentChunkResponse[requestId()=25, m_attachmentId=44, "
         "m_error.name()=WrongChunkOffsetError]"},
        {"AttachmentChunkRequest",
         make<AttachmentChunkRequest>(26, qint64(44), qint64(2048), qint32(4096)),
         "2a00 061a000000 082c00000000000000 080008000000000000 0600100000",
         "AttachmentChunkRequest[requestId()=26, m_attachmentId=44, m_dataChunkOffset=2048, "
         "m_dataChunkLength=4096]"},
        {"AttachmentChunkResponse",
         make<AttachmentChunkResponse>(27, ResponseError(), qint64(44), qint64(2048),
                                       QByteArray("abc")),
         "2b00 061b000000 1800000000 082c00000000000000 080008000000000000 1803000000616263",
         "AttachmentChunkResponse[requestId()=27, error()=" + kNoError
             + ", m_attachmentId=44, m_offset=2048, m_data.size()=3]"},
        {"AttachmentChunkResponse with error",
         make<AttachmentChunkResponse>(
             28, ResponseError(ResponseErrorCode::ServerError, QStringLiteral("io")), qint64(44),
             qint64(0), QByteArray()),
         "2b00 061c000000 18090000000203 1a02000000696f 082c00000000000000 080000000000000000 "
         "1800000000",
         "AttachmentChunkResponse[requestId()=28, error()=ResponseError[m_errorCode."
         "name()=ServerError, m_errorText=io], m_attachmentId=44, m_offset=0, m_data.size()=0]"},
        {"AttachmentThumbnailRequest", make<AttachmentThumbnailRequest>(29, qint64(44)),
         "6e00 061d000000 082c00000000000000",
         "AttachmentThumbnailRequest[requestId()=29, m_attachmentId=44]"},
        {"AttachmentThumbnailResponse",
         make<AttachmentThumbnailResponse>(30, ResponseError(), qint64(44), QByteArray("png")),
         "6f00 061e000000 1800000000 082c00000000000000 1803000000706e67",
         "AttachmentThumbnailResponse[requestId()=30, error()=" + kNoError
             + ", m_attachmentId=44, m_thumbnailImageData.length()=3]"},
        {"AttachmentThumbnailResponse with error",
         make<AttachmentThumbnailResponse>(
             31, ResponseError(ResponseErrorCode::ClientError, QStringLiteral("none")), qint64(44),
             QByteArray()),
         "6f00 061f000000 180b0000000202 1a040000006e6f6e65 082c00000000000000 1800000000",
         "AttachmentThumbnailResponse[requestId()=31, error()=ResponseError[m_"
         "errorCode.name()=ClientError, m_errorText=none], m_attachmentId=44, "
         "m_thumbnailImageData.length()=0]"},
        {"SetAttachmentThumbnailRequest",
         make<SetAttachmentThumbnailRequest>(32, qint64(44), QByteArray("png")),
         "8900 0620000000 082c00000000000000 1803000000706e67",
         "SetAttachmentThumbnailRequest[isNull()=false, requestId()=32, m_attachmentId=44, "
         "m_thumbnailImageData.length()=3]"},
        {"SetAttachmentThumbnailResponse",
         make<SetAttachmentThumbnailResponse>(33, ResponseError()), "8a00 0621000000 1800000000",
         "SetAttachmentThumbnailResponse[requestId()=33, error()=" + kNoError + "]"},
        {"RoomsByRoomIdsResponse",
         make<RoomsByRoomIdsResponse>(34, RoomList(), UserToRoomRelationList()),
         "6100 0622000000 1800000000 1800000000",
         "RoomsByRoomIdsResponse[requestId()=34, error()=" + kNoError
             + ", m_rooms=RoomList[], m_userToRoomRelations=UserToRoomRelationList[]]"},
        {"CreatePublicRoomResponse", make<CreatePublicRoomResponse>(35, qint64(500)),
         "b500 0623000000 1800000000 08f401000000000000",
         "CreatePublicRoomResponse[requestId()=35, error()=" + kNoError + ", m_createdRoomId=500]"},
        {"CreatePublicRoomResponse with error",
         make<CreatePublicRoomResponse>(
             36, ResponseError(ResponseErrorCode::CommonError, QStringLiteral("x"))),
         "b500 0624000000 18080000000201 1a0100000078 08ffffffffffffffff",
         "CreatePublicRoomResponse[requestId()=36, error()=ResponseError[m_errorCode."
         "name()=CommonError, m_errorText=x], m_createdRoomId=-1]"},
        {"CreatePrivateRoomResponse", make<CreatePrivateRoomResponse>(37, qint64(501)),
         "bb00 0625000000 1800000000 08f501000000000000",
         "CreatePrivateRoomResponse[requestId()=37, error()=" + kNoError
             + ", m_createdRoomId=501]"},
        {"CreatePrivateRoomResponse with error",
         make<CreatePrivateRoomResponse>(
             38, ResponseError(ResponseErrorCode::CommonError, QStringLiteral("x"))),
         "bb00 0626000000 18080000000201 1a0100000078 08ffffffffffffffff",
         "CreatePrivateRoomResponse[requestId()=38, error()=ResponseError[m_errorCode."
         "name()=CommonError, m_errorText=x], m_createdRoomId=-1]"},
        {"SearchUserRequest", make<SearchUserRequest>(39, QStringLiteral("ann")),
         "ce00 0627000000 1a03000000616e6e", "SearchUserRequest[m_searchPhrase=ann]"},
        {"SearchUserResponse", make<SearchUserResponse>(40, UserList()),
         "cf00 0628000000 1800000000",
         "SearchUserResponse[requestId()=40, error()=" + kNoError + ", m_foundUsers=UserList[]]"},
        {"UsersByUserIdsResponse", make<UsersByUserIdsResponse>(41, UserList()),
         "6400 0629000000 1800000000",
         "UsersByUserIdsResponse[requestId()=41, error()=" + kNoError + ", m_users=UserList[]]"},
        {"SetUserPictureRequest",
         make<SetUserPictureRequest>(42, qint64(7), QByteArray("jpg"), UserPictureProperties()),
         "b000 062a000000 080700000000000000 18030000006a7067 1800000000",
         "SetUserPictureRequest[m_userId=7, m_userPictureData.size()=3, "
         "m_userPictureProperties=UserPictureProperties[]]"},
        {"SetUserPictureResponse", make<SetUserPictureResponse>(43, ResponseError()),
         "b100 062b000000 1800000000",
         "SetUserPictureResponse[requestId()=43, error()=" + kNoError + "]"},
        {"UserPictureResponse",
         make<UserPictureResponse>(44, UserPictureResponse::StatusNotFound, qint64(7),
                                   UserPicture()),
         "1400 062c000000 0200 080700000000000000 1800000000",
         "UserPictureResponse[requestId()=44, error()=" + kNoError
             + ", displayName(m_status)=StatusNotFound, m_userId=7, "
               "m_userPicture=UserPicture[Null]]"},
        {"UserPicturesChecksumResponse",
         make<UserPicturesChecksumResponse>(45, QByteArray::fromHex("0102"),
                                            QByteArray::fromHex("0304")),
         "1200 062d000000 18020000000102 18020000000304",
         "UserPicturesChecksumResponse[requestId()=45, error()=" + kNoError
             + ", m_byMutualRoomsUserPicturesChecksum=0102, m_allUserPicturesChecksum=0304]"},
        {"CreateUserResponse with error",
         make<CreateUserResponse>(
             46, ResponseError(ResponseErrorCode::ClientError, QStringLiteral("taken")), User()),
         "5b00 062e000000 180c0000000202 1a0500000074616b656e 1800000000",
         "CreateUserResponse[requestId()=46, error()=ResponseError[m_errorCode.name()"
         "=ClientError, m_errorText=taken], m_createdUser=User[Null]]"},
        {"SetUserNameResponse", make<SetUserNameResponse>(47, ResponseError(), qint64(7)),
         "6a00 062f000000 1800000000 080700000000000000",
         "SetUserNameResponse[requestId()=47, error()=" + kNoError + ", m_userId=7]"},
        {"SetUserPasswordResponse", make<SetUserPasswordResponse>(47, ResponseError(), qint64(7)),
         "6c00 062f000000 1800000000 080700000000000000",
         "SetUserPasswordResponse[requestId()=47, error()=" + kNoError + ", m_userId=7]"},
        {"BasicGlobalPermissionsResponse",
         make<BasicGlobalPermissionsResponse>(49, someGlobalPermissions()),
         "ed00 0631000000 " + nestedHex(someGlobalPermissions().toByteArray()),
         "BasicGlobalPermissionsResponse[requestId()=49, error()=" + kNoError
             + ", m_basicGlobalPermissions=" + someGlobalPermissions().toString() + "]"},
        {"BasicPublicRoomPermissionsResponse",
         make<BasicPublicRoomPermissionsResponse>(50, someRoomPermissions()),
         "2601 0632000000 " + nestedHex(someRoomPermissions().toByteArray()),
         "BasicPublicRoomPermissionsResponse[requestId()=50, error()=" + kNoError
             + ", m_basicPublicRoomPermissions=" + someRoomPermissions().toString() + "]"},
        {"BasicPrivateRoomPermissionsResponse",
         make<BasicPrivateRoomPermissionsResponse>(51, someRoomPermissions()),
         "3301 0633000000 " + nestedHex(someRoomPermissions().toByteArray()),
         "BasicPrivateRoomPermissionsResponse[requestId()=51, error()=" + kNoError
             + ", m_basicPrivateRoomPermissions=" + someRoomPermissions().toString() + "]"},
        {"PresenceStatusesRequest", make<PresenceStatusesRequest>(52), "0e00 0634000000",
         "PresenceStatusesRequest[requestId()=52]"},
        {"PresenceStatusesResponse",
         make<PresenceStatusesResponse>(
             53,
             QMap<qint64, PresenceStatus> {{7, PresenceStatus::Away},
                                           {3, PresenceStatus::Available}}),
         "0f00 0635000000 1812000000 030000000000000002 070000000000000003",
         "PresenceStatusesResponse[m_requestId=53, m_error=" + kNoError
             + ", m_onlineStatuses={3:Available, 7:Away}]"},
        {"UserIntercomSummariesResponse",
         make<UserIntercomSummariesResponse>(54, QList<UserIntercomSummary> {summary}),
         "9400 0636000000 080700000000000000 120200000003000000000000000900000000000000 "
         "1200000000 12010000000100000000000000 1200000000",
         "UserIntercomSummariesResponse[m_requestId=54, m_error=" + kNoError
             + ", m_userIntercomSummaries={UserIntercomSummary[m_userId=7, "
               "m_peersToReceiveAudioFrom=IntercomPeers[m_roomIds={3, 9}], "
               "m_peersToStreamAudioTo=IntercomPeers[m_roomIds={}], "
               "m_peersToReceiveCameraFrom=IntercomPeers[m_roomIds={1}], "
               "m_peersToStreamCameraTo=IntercomPeers[m_roomIds={}]]}]"},
        {"SetUserIntercomSummaryRequest",
         make<SetUserIntercomSummaryRequest>(55, QVector<qint64> {5, 5}, QVector<qint64> {},
                                             QVector<qint64> {2}, QVector<qint64> {1}),
         "1001 0637000000 120200000005000000000000000500000000000000 1200000000 "
         "12010000000200000000000000 12010000000100000000000000",
         "SetUserIntercomSummaryRequest[requestId()=55, m_listenInRoomIds={5, 5}, "
         "m_talkToRoomIds={}, m_watchVideoInRoomIds={2}, m_streamVideoToRoomIds={1}]"},
        {"SetUserIntercomSummaryResponse",
         make<SetUserIntercomSummaryResponse>(56, ResponseError()), "1101 0638000000 1800000000",
         "SetUserIntercomSummaryResponse[requestId()=56, error()=" + kNoError + "]"},
    };
}

} // namespace

// Gives out a reference to one shared table, so callers do not copy the rows and may keep
// references to them until the program ends. The list is const, and calling a row's factory
// changes nothing in it, so tests can use the same rows in whatever order they run. A call needs
// kNoError to be constructed already, which is the case once main is running.
const QList<GoldenRow> &responseGoldenRows()
{
    // Built on the first call and kept from then on. The language guarantees that this happens
    // once, even if several threads arrive together. As a local static it is also built no earlier
    // than it is needed, so the table does not depend on the order in which the global objects of
    // different source files are initialised, provided no such initialiser calls this function.
    static const QList<GoldenRow> rows = buildRows();
    return rows;
}
