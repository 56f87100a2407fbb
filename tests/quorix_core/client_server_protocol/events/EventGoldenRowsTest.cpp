/*
 * Compares protocol messages with hand-written frames and texts, in both directions. goldenRows
 * pairs a frame and a text with a function that builds the same message, and the single test walks
 * the rows: it builds, writes, compares, then reads the frame back and compares again. The sample
 * functions supply fixed nested values, so the building side and the expected side of a row agree
 * however often they are called. Reading goes through decode unless a row names another reader,
 * which the two attachment move rows do. The number of distinct type codes is checked at the end,
 * after the rows have passed.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <typeinfo>

#include "../ProtocolTestPrinters.h"
#include "EventTestSupport.h"
#include "LogCapture.h"
#include "MoveAttachmentRequest.h"
#include "MoveAttachmentResponse.h"
#include "impl/AttachmentSerializer.h"
#include "impl/MessageRegistry.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserPictureSerializer.h"
#include "impl/UserSessionInfoSerializer.h"

using namespace client_server_protocol;
using namespace event_tests;

namespace {

// Text of a default ResponseError, spelled out by hand so that a change in its toString shows up
// in the response rows that use it.
const QString kNoError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

using Build = std::function<MessagePtr()>;
using Read = std::function<MessagePtr(const QByteArray &)>;

// Reader for classes that decode does not find by type code. The caller names the class, so no
// lookup is needed. The signature matches Read, which lets a row store it in place of decode.
template<typename X>
MessagePtr readOutsideTable(const QByteArray &frame)
{
    X message = readPayload<X>(frame);
    // A null message becomes an empty pointer, so a failed read ends at the same ASSERT_TRUE(read)
    // as a failed decode.
    return message.isNull() ? MessagePtr() : MessagePtr(new X(message));
}

// Stays an aggregate so that rows can be written as braced lists. The fields are filled by
// position, which is why the optional reader has to come last.
struct Golden
{
    const char *name;
    // Complete frame: two bytes of type code, low byte first, then the items. For example 5d00 is
    // code 93 and 0501 is code 261.
    QByteArray frame;
    // A function and not a finished message, so the constructor runs inside the test loop, under
    // the trace that names the row.
    Build build;
    QString text;
    // Rows that leave this out are read through decode. A row for a type that decode does not know
    // has to pass a reader, or its read pointer would be empty.
    Read read = &decode;
};

// Variadic because constructor arguments contain commas, also inside braces such as {9, 11}, which
// the preprocessor would otherwise split into separate macro arguments. The capture has to be by
// copy: the lambdas run after goldenRows has returned, when references to its local variables
// would dangle.
#define BUILD(...) [=] { return MessagePtr(new __VA_ARGS__); }

// Called separately for the expected bytes, the built message and the expected text, so it must
// return equal content on each call. The times are constants for that reason; a current time would
// make the rows fail at random.
TextMessage sampleTextMessage()
{
    return TextMessage(5, 2, 3, -1, TextMessageType(), TextMarkupType(), QStringLiteral("hi"),
                       TextMessageProperties(), 1000, 2000);
}

// Like the text message sample, this must not vary between calls. The hex argument is 20 bytes
// long, 01 to 14, with no value repeated, so a shifted or cut array would not compare equal.
Attachment sampleAttachment()
{
    return Attachment(7, 5, 3, AttachmentState(), QStringLiteral("a.txt"), 10,
                      hex("0102030405060708090a0b0c0d0e0f1011121314"), AttachmentProperties(), 1000,
                      2000);
}

// Serves both the created and the updated session event. Those two frames carry the same nested
// bytes and differ only in the type code, 2201 against 2401.
UserSessionInfo sampleSessionInfo()
{
    return UserSessionInfo(hex("00112233445566778899aabbccddeeff"), 1000, 0x7f000001, ClientType());
}

UserPicture samplePicture()
{
    return UserPicture(2, QByteArray("png"), UserPictureProperties(), 1000, 2000);
}

// Has to agree with kFrameItem below, which spells out the same frame by hand. Changing a value
// here means changing the bytes there, and the lengths too when the size of a field changes.
SvcVideoFrame sampleFrame()
{
    // The length 2a in kFrameItem is 42 bytes: 5 for the sequence, 2 for the key frame flag and 5
    // for the layer count make 12; the layer adds 9 for its size, 5 for its value and 7 for "ab",
    // which makes 33; the source size adds the last 9. Another byte of layer data would raise both
    // the inner length 02 and the outer 2a.
    return SvcVideoFrame(7, true, {SvcVideoFrameLayer(QSize(4, 2), 1, QByteArray("ab"))},
                         QSize(8, 4));
}

// The frame above: sequence 7, key frame, one layer of 4x2 with value 1 and
// the bytes "ab", source picture 8x4.
const char *const kFrameItem = "182a000000"
                               "0607000000 0101 0601000000"
                               "1e0400000002000000 0601000000 18020000006162"
                               "1e0800000004000000";

// Frames are easiest to read beside the constructor call in the same row. An item starts with one
// tag byte: 06 precedes a four-byte number, 08 an eight-byte one, 01 a flag, 02 an enumeration
// value, 18 a length and raw bytes, 1a a length and text, 12 a count and eight-byte numbers.
// Numbers are written low byte first, so 0604000000 is request id 4 and 08e803000000000000 is
// 1000.
QList<Golden> goldenRows()
{
    // 32 bytes, which the login row announces as length 20 in hex. The expected text shows only
    // the size, so the content is covered by the byte comparison alone. The same holds for other
    // rows whose text prints a size or length, such as the device token and the push key.
    const QByteArray sessionId = hex("000102030405060708090a0b0c0d0e0f"
                                     "101112131415161718191a1b1c1d1e1f");
    // Writes a 13-byte item: 0201 for the code, then the tag, the length and the six letters of
    // the text, 2 + 5 + 6. A response without an error writes the empty item 1800000000 instead.
    // Not every response has this item: LoginResponse sends a status, and its text still shows
    // NoError when the status is InvalidPasswordError.
    const ResponseError denied(ResponseErrorCode::CommonError, QStringLiteral("Denied"));
    const QString deniedText
        = QStringLiteral("ResponseError[m_errorCode.name()=CommonError, m_errorText=Denied]");
    // Lengths are nested here. The page takes 9 + 9 + 7 = 25 bytes, hex 19; with its own tag and
    // length that makes 30, hex 1e, for the list around it. A change to the page has to be carried
    // through both lengths.
    const EntityPageList pages({EntityPage(1, 9, QByteArray("ab"))});
    // The first list is given as 3, 1 but the frame expects 1 before 3, so the row also fixes the
    // order of the ids. The empty third list still takes its place as 1200000000; leaving it out
    // would move the fourth list into its position.
    const UserIntercomSummary summary(4, {3, 1}, {2}, {}, {7});
    // Filled with 8 before 3 on purpose of order: QMap iterates by ascending key, so the frame has
    // 3 first whatever the order of insertion. An empty map is written as the count 0600000000
    // alone, as the row without thumbnails shows.
    QMap<qint64, QByteArray> thumbnails;
    thumbnails.insert(8, QByteArray("c"));
    thumbnails.insert(3, QByteArray("ab"));
    // Unlike the thumbnails, these entries have no tags of their own. Each takes nine bytes, eight
    // for the user id and one for the status, so two entries give the length 12 in hex, which is
    // 18. Again the lower id comes first.
    QMap<qint64, PresenceStatus> presence;
    presence.insert(8, PresenceStatus::Away);
    presence.insert(3, PresenceStatus::Available);
    // For permissions and options the expected nested bytes and text come from the object itself.
    // These rows therefore check the type code, the wrapping and the way back, but a change to the
    // nested format alters both sides alike and goes unnoticed here.
    const GlobalPermissions globalPermissions = GlobalPermissions::allGranted();
    // The public and private room events carry the same type of payload. Opposite contents keep
    // their rows distinct beyond the type codes 2901 and 3601.
    const RoomPermissions publicPermissions = RoomPermissions::allDenied();
    const RoomPermissions privatePermissions = RoomPermissions::allGranted();
    const DirectoryServerOptions directory = DirectoryServerOptions::defaultOptions();
    const ServerSslOptions ssl(true, QStringLiteral("PEM"), QStringLiteral("KEY"),
                               QStringLiteral("pw"));
    const PushNotificationOptions push(true);
    const SmtpServerOptions smtp(QStringLiteral("smtp.example"), 465, QStringLiteral("mailer"),
                                 QStringLiteral("pw"), QStringLiteral("a@b.c"),
                                 QStringLiteral("Server"), true, false);
    const UserSelfRegistrationOptions selfRegistration(true, false);

    // Some classes have two rows to cover a special value. TypingStateBroadcast writes no item for
    // the editing id -1 but appends 082a00000000000000 for 42, and RemoteControlEnabledEvent keeps
    // its list item even when the list is empty. The text message events end with an extra empty
    // item, 1800000000, although their constructors get only the message. A null message or
    // attachment is itself written as an empty item.
    return {
        {"login failure", hex("0800 0601000000 0202 1800000000 08ffffffffffffffff 0100"),
         BUILD(
             LoginResponse(1, LoginResponseStatus::InvalidPasswordError, QByteArray(), -1, false)),
         "LoginResponse[requestId()=1, error()=" + kNoError
             + ", m_status.name()=InvalidPasswordError, m_userSessionId.size()=0, m_userId=-1, "
               "m_isCloudModeEnabled=false]"},
        {"login success",
         hex("0800 0607000000 0200 1820000000"
             "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
             "082a00000000000000 0101"),
         BUILD(LoginResponse(7, LoginResponseStatus::Success, sessionId, 42, true)),
         "LoginResponse[requestId()=7, error()=" + kNoError
             + ", m_status.name()=Success, m_userSessionId.size()=32, m_userId=42, "
               "m_isCloudModeEnabled=true]"},
        {"current chart", hex("5d00 0604000000 1800000000"),
         BUILD(UsersToRoomsChartResponse(4, UsersToRoomsChart())),
         "UsersToRoomsChartResponse[requestId()=4, error()=" + kNoError
             + ", m_chart=" + UsersToRoomsChart().toString() + "]"},
        {"text message pages",
         hex("3a00 0605000000 080c00000000000000 181e000000 1819000000"
             "080100000000000000 080900000000000000 18020000006162"),
         BUILD(TextMessagePagesResponse(5, 12, pages)),
         "TextMessagePagesResponse[requestId()=5, error()=" + kNoError
             + ", m_roomId=12, m_textMessagePages=" + pages.toString() + "]"},
        {"end call", hex("d800 0603000000 180200000001ab"), BUILD(EndCallRequest(3, hex("01ab"))),
         "EndCallRequest[requestId()=3, m_callId=01ab]"},
        {"end call answered", hex("d900 0609000000 1800000000"),
         BUILD(EndCallResponse(9, ResponseError())),
         "EndCallResponse[requestId()=9, error()=" + kNoError + "]"},
        {"accept call", hex("da00 0604000000 18020000000aff"),
         BUILD(AcceptCallRequest(4, hex("0aff"))),
         "AcceptCallRequest[requestId()=4, m_callId=0aff]"},
        {"accept call refused", hex("db00 0604000000 180d000000 0201 1a0600000044656e696564"),
         BUILD(AcceptCallResponse(4, denied)),
         "AcceptCallResponse[requestId()=4, error()=" + deniedText + "]"},
        {"screen frame", hex("f500 0602000000 080300000000000000 1803000000010203"),
         BUILD(SendScreenVideoFrameRequest(2, 3, hex("010203"))),
         "SendScreenVideoFrameRequest[requestId()=2, m_roomId=3, "
         "m_screenVideoFrameData.length()=3]"},
        {"screen frame answered", hex("f600 0602000000 1800000000"),
         BUILD(SendScreenVideoFrameResponse(2, ResponseError())),
         "SendScreenVideoFrameResponse[requestId()=2, error()=" + kNoError + "]"},
        {"screen frame relayed", hex("f700 080300000000000000 080400000000000000 1802000000aabb"),
         BUILD(ScreenVideoFrameEvent(3, 4, hex("aabb"))),
         "ScreenVideoFrameEvent[m_roomId=3, m_screenPublisherUserId=4, "
         "m_screenVideoFrameData.length()=2]"},
        {"key frame wanted", hex("3701 0605000000 080300000000000000 080400000000000000"),
         BUILD(KeyFrameForScreenSharingRequiredRequest(5, 3, 4)),
         "KeyFrameForScreenSharingRequiredRequest[requestId()=5, m_roomId=3, "
         "m_screenPublisherUserId=4]"},
        {"key frame wish answered", hex("3801 0605000000 1800000000"),
         BUILD(KeyFrameForScreenSharingRequiredResponse(5, ResponseError())),
         "KeyFrameForScreenSharingRequiredResponse[requestId()=5, error()=" + kNoError + "]"},
        {"key frame wish passed on", hex("3901 080300000000000000"),
         BUILD(KeyFrameForScreenSharingRequiredEvent(3)),
         "KeyFrameForScreenSharingRequiredEvent[isNull()=false, m_roomId=3]"},
        {"remote control set",
         hex("0501 0606000000 080500000000000000 1202000000"
             "0900000000000000 0b00000000000000"),
         BUILD(SetRemoteControlEnabledRequest(6, 5, {9, 11})),
         "SetRemoteControlEnabledRequest[isNull()=false, requestId()=6, m_roomId=5, "
         "m_enabledUserIds=[9,11]]"},
        {"remote control set answered", hex("0601 0606000000 1800000000"),
         BUILD(SetRemoteControlEnabledResponse(6, ResponseError())),
         "SetRemoteControlEnabledResponse[requestId()=6, error()=" + kNoError + "]"},
        {"remote control granted",
         hex("0701 080200000000000000 080500000000000000 1201000000 0900000000000000"),
         BUILD(RemoteControlEnabledEvent(2, 5, {9})),
         "RemoteControlEnabledEvent[isNull()=false, m_allowerUserId=2, m_roomId=5, "
         "m_enabledUserIds=[9]]"},
        {"remote control withdrawn", hex("0701 080200000000000000 080500000000000000 1200000000"),
         BUILD(RemoteControlEnabledEvent(2, 5, {})),
         "RemoteControlEnabledEvent[isNull()=false, m_allowerUserId=2, m_roomId=5, "
         "m_enabledUserIds=[]]"},
        {"video frame sent", hex("a300 0608000000") + hex(kFrameItem),
         BUILD(TransmitSvcVideoFrameRequest(8, sampleFrame())),
         "TransmitSvcVideoFrameRequest[requestId()=8, m_svcVideoFrame=" + sampleFrame().toString()
             + "]"},
        {"video frame answered", hex("a400 0608000000 08e803000000000000"),
         BUILD(TransmitSvcVideoFrameResponse(8, 1000)),
         "TransmitSvcVideoFrameResponse[requestId()=8, error()=" + kNoError
             + ", m_serverUtcTimestampInMillis=1000]"},
        {"video frame relayed", hex("a500 080500000000000000 080600000000000000") + hex(kFrameItem),
         BUILD(SvcVideoFrameEvent(5, 6, sampleFrame())),
         "SvcVideoFrameEvent[m_svcVideoFrameEventId=5, m_senderUserId=6, m_svcVideoFrame="
             + sampleFrame().toString() + "]"},
        {"logout", hex("9f00 0601000000"), BUILD(LogoutRequest(1)), "LogoutRequest[requestId()=1]"},
        {"logout answered", hex("a000 0601000000 1800000000"),
         BUILD(LogoutResponse(1, ResponseError())),
         "LogoutResponse[requestId()=1, error()=" + kNoError + "]"},
        {"device token", hex("df00 0602000000 1a03000000746f6b"),
         BUILD(SetVoIPDeviceTokenRequest(2, QStringLiteral("tok"))),
         "SetVoIPDeviceTokenRequest[requestId()=2, m_voIPDeviceToken.size()=3]"},
        {"device token answered", hex("e000 0602000000 1800000000"),
         BUILD(SetVoIPDeviceTokenResponse(2, ResponseError())),
         "SetVoIPDeviceTokenResponse[requestId()=2, error()=" + kNoError + "]"},
        {"push key", hex("ea00 0603000000 180400000001020304"),
         BUILD(SetPushNotificationEncryptionKeyRequest(3, hex("01020304"))),
         "SetPushNotificationEncryptionKeyRequest[requestId()=3, m_encryptionKey.size()=4]"},
        {"push key answered", hex("eb00 0603000000 1800000000"),
         BUILD(SetPushNotificationEncryptionKeyResponse(3, ResponseError())),
         "SetPushNotificationEncryptionKeyResponse[requestId()=3, error()=" + kNoError + "]"},
        {"test mail", hex("5501 0604000000 1a050000006140622e63"),
         BUILD(SendTestEmailRequest(4, QStringLiteral("a@b.c"))),
         "SendTestEmailRequest[requestId()=4, m_recipientEmailAddress=a@b.c]"},
        {"test mail sent", hex("5601 0602000000 1a00000000"),
         BUILD(SendTestEmailResponse(2, QString())),
         "SendTestEmailResponse[requestId()=2, m_errorText=]"},
        {"test mail failed", hex("5601 0602000000 1a0400000064656164"),
         BUILD(SendTestEmailResponse(2, QStringLiteral("dead"))),
         "SendTestEmailResponse[requestId()=2, m_errorText=dead]"},
        {"thumbnails wanted", hex("d000 0607000000 1202000000 0300000000000000 0800000000000000"),
         BUILD(UserThumbnailsRequest(7, {3, 8})), "UserThumbnailsRequest[m_userIds.size()=2]"},
        {"no thumbnails", hex("d100 0606000000 0600000000"), BUILD(UserThumbnailsResponse(6, {})),
         "UserThumbnailsResponse[requestId()=6, error()=" + kNoError
             + ", m_userThumbnails.count()=0]"},
        {"two thumbnails",
         hex("d100 0606000000 0602000000 080300000000000000 18020000006162"
             "080800000000000000 180100000063"),
         BUILD(UserThumbnailsResponse(6, thumbnails)),
         "UserThumbnailsResponse[requestId()=6, error()=" + kNoError
             + ", m_userThumbnails.count()=2]"},
        {"presence", hex("1000 1812000000 030000000000000002 080000000000000003"),
         BUILD(PresenceStatusChangedEvent(presence)),
         "PresenceStatusChangedEvent[m_presenceStatuses={3:Available, 8:Away}]"},
        {"null text message created", hex("7700 1800000000 1800000000"),
         BUILD(TextMessageCreatedEvent(TextMessage())),
         "TextMessageCreatedEvent[m_textMessage=" + TextMessage().toString() + "]"},
        {"text message created",
         hex("7700") + byteArrayItem(TextMessageSerializer::toByteArray(sampleTextMessage()))
             + hex("1800000000"),
         BUILD(TextMessageCreatedEvent(sampleTextMessage())),
         "TextMessageCreatedEvent[m_textMessage=" + sampleTextMessage().toString() + "]"},
        {"text message updated",
         hex("7a00") + byteArrayItem(TextMessageSerializer::toByteArray(sampleTextMessage()))
             + hex("1800000000"),
         BUILD(TextMessageUpdatedEvent(sampleTextMessage())),
         "TextMessageUpdatedEvent[m_textMessage=" + sampleTextMessage().toString() + "]"},
        {"text message deleted", hex("1d00 080500000000000000"), BUILD(TextMessageDeletedEvent(5)),
         "TextMessageDeletedEvent[m_textMessageId=5]"},
        {"attachment created",
         hex("7400") + byteArrayItem(AttachmentSerializer::toByteArray(sampleAttachment())),
         BUILD(AttachmentCreatedEvent(sampleAttachment())),
         "AttachmentCreatedEvent[m_attachment=" + sampleAttachment().toString() + "]"},
        {"null attachment updated", hex("7500 1800000000"),
         BUILD(AttachmentUpdatedEvent(Attachment())),
         "AttachmentUpdatedEvent[m_attachment=" + Attachment().toString() + "]"},
        {"attachment deleted", hex("2400 080700000000000000"), BUILD(AttachmentDeletedEvent(7)),
         "AttachmentDeletedEvent[m_attachmentId=7]"},
        {"upload progress", hex("2900 080700000000000000 080004000000000000"),
         BUILD(AttachmentUploadProgressEvent(7, 1024)),
         "AttachmentUploadProgressEvent[m_attachmentId=7, m_numberOfBytesDone=1024]"},
        {"checksum progress", hex("2e00 080700000000000000 080004000000000000"),
         BUILD(AttachmentChecksumCalculationProgressBroadcast(7, 1024)),
         "AttachmentChecksumCalculationProgressBroadcast[m_attachmentId=7, "
         "m_numberOfBytesDone=1024]"},
        {"incoming call", hex("dc00 180200000001ab 080500000000000000 080200000000000000"),
         BUILD(IncomingCallEvent(hex("01ab"), 5, 2)),
         "IncomingCallEvent[m_callId=01ab, m_roomId=5, m_callerUserId=2]"},
        {"call accepted", hex("dd00 18020000000aff"), BUILD(CallAcceptedEvent(hex("0aff"))),
         "CallAcceptedEvent[m_callId=0aff]"},
        {"call unanswered", hex("de00 18020000000aff 0206"),
         BUILD(CallEndedEvent(hex("0aff"), CallEndReason::Unanswered)),
         "CallEndedEvent[m_callId=0aff, m_reason=Unanswered]"},
        {"intercom summary",
         hex("9200 080400000000000000 1202000000 0100000000000000 0300000000000000"
             "1201000000 0200000000000000 1200000000 1201000000 0700000000000000"),
         BUILD(UserIntercomSummaryUpdatedEvent(summary)),
         "UserIntercomSummaryUpdatedEvent[m_userIntercomSummary=" + summary.toString() + "]"},
        {"audio frame sent", hex("a100 1803000000010203"),
         BUILD(TransmitAudioFrameCommand(hex("010203"))),
         "TransmitAudioFrameCommand[m_serializedAudioFrame.size()=3]"},
        {"audio frame relayed", hex("a200 080200000000000000 0601000000 1803000000010203"),
         BUILD(AudioFrameEvent(2, 1, hex("010203"))),
         "AudioFrameEvent[m_senderUserId=2, m_audioChannelId=1, m_serializedAudioFrame.size()=3]"},
        {"video frame confirmed", hex("a600 080500000000000000 08e803000000000000"),
         BUILD(SvcVideoFrameEventConfirmationCommand(5, 1000)),
         "SvcVideoFrameEventConfirmationCommand[m_svcVideoFrameEventId=5, "
         "m_clientUtcTimestampInMillis=1000]"},
        {"camera snapshot", hex("3300 080200000000000000 1802000000ffd8"),
         BUILD(CameraSnapshotBroadcast(2, hex("ffd8"))),
         "CameraSnapshotBroadcast[m_userId=2, m_cameraSnapshotImageData.size()=2]"},
        {"typing", hex("3400 080200000000000000 080500000000000000 0101"),
         BUILD(TypingStateBroadcast(2, 5, true, -1)),
         "TypingStateBroadcast[m_userId=2, m_roomId=5, m_isTyping=true, "
         "m_editingTextMessageId=-1]"},
        {"editing stopped",
         hex("3400 080200000000000000 080500000000000000 0100 082a00000000000000"),
         BUILD(TypingStateBroadcast(2, 5, false, 42)),
         "TypingStateBroadcast[m_userId=2, m_roomId=5, m_isTyping=false, "
         "m_editingTextMessageId=42]"},
        {"screen sharing finished", hex("8700 080500000000000000"),
         BUILD(NotifyScreenSharingFinishedCommand(5)),
         "NotifyScreenSharingFinishedCommand[m_roomId=5]"},
        {"remote input",
         hex("ab00 080500000000000000 080200000000000000 080300000000000000"
             "180c000000000102030405060708090a0b"),
         BUILD(RemoteUserInputEvent(5, 2, 3, hex("000102030405060708090a0b"))),
         "RemoteUserInputEvent[m_roomId=5, m_masterUserId=2, m_slaveUserId=3, "
         "m_eventData=QByteArray[size=12]]"},
        {"picture changed",
         hex("8400")
             + byteArrayItem(
                 client_server_protocol_impl::UserPictureSerializer::toByteArray(samplePicture())),
         BUILD(UserPictureChangedEvent(samplePicture())),
         "UserPictureChangedEvent[m_userPicture=" + samplePicture().toString() + "]"},
        {"session created",
         hex("2201")
             + byteArrayItem(client_server_protocol_impl::UserSessionInfoSerializer::toByteArray(
                 sampleSessionInfo())),
         BUILD(UserSessionCreatedEvent(sampleSessionInfo())),
         "UserSessionCreatedEvent[m_userSessionInfo=" + sampleSessionInfo().toString() + "]"},
        {"session deleted", hex("2301 18040000000a0b0c0d"),
         BUILD(UserSessionDeletedEvent(hex("0a0b0c0d"))),
         "UserSessionDeletedEvent[m_userSessionIdHash=0a0b0c0d]"},
        {"session updated",
         hex("2401")
             + byteArrayItem(client_server_protocol_impl::UserSessionInfoSerializer::toByteArray(
                 sampleSessionInfo())),
         BUILD(UserSessionInfoUpdatedEvent(sampleSessionInfo())),
         "UserSessionInfoUpdatedEvent[m_userSessionInfo=" + sampleSessionInfo().toString() + "]"},
        {"global permissions", hex("f000") + byteArrayItem(globalPermissions.toByteArray()),
         BUILD(BasicGlobalPermissionsChangedEvent(globalPermissions)),
         "BasicGlobalPermissionsChangedEvent[m_basicGlobalPermissions="
             + globalPermissions.toString() + "]"},
        {"public room permissions", hex("2901") + byteArrayItem(publicPermissions.toByteArray()),
         BUILD(BasicPublicRoomPermissionsChangedEvent(publicPermissions)),
         "BasicPublicRoomPermissionsChangedEvent[m_basicPublicRoomPermissions="
             + publicPermissions.toString() + "]"},
        {"private room permissions", hex("3601") + byteArrayItem(privatePermissions.toByteArray()),
         BUILD(BasicPrivateRoomPermissionsChangedEvent(privatePermissions)),
         "BasicPrivateRoomPermissionsChangedEvent[m_basicPrivateRoomPermissions="
             + privatePermissions.toString() + "]"},
        {"directory options", hex("4301") + byteArrayItem(directory.toByteArray()),
         BUILD(DirectoryServerOptionsChangedEvent(directory)),
         "DirectoryServerOptionsChangedEvent[m_directoryServerOptions=" + directory.toString()
             + "]"},
        {"certificate options", hex("4801") + byteArrayItem(ssl.toByteArray()),
         BUILD(ServerSslOptionsChangedEvent(ssl)),
         "ServerSslOptionsChangedEvent[m_serverSslOptions=" + ssl.toString() + "]"},
        {"push options", hex("4d01") + byteArrayItem(push.toByteArray()),
         BUILD(PushNotificationOptionsChangedEvent(push)),
         "PushNotificationOptionsChangedEvent[m_pushNotificationOptions=" + push.toString() + "]"},
        {"mail options", hex("5401") + byteArrayItem(smtp.toByteArray()),
         BUILD(SmtpServerOptionsChangedEvent(smtp)),
         "SmtpServerOptionsChangedEvent[m_smtpServerOptions=" + smtp.toString() + "]"},
        {"self-registration options", hex("5b01") + byteArrayItem(selfRegistration.toByteArray()),
         BUILD(UserSelfRegistrationOptionsChangedEvent(selfRegistration)),
         "UserSelfRegistrationOptionsChangedEvent[m_userSelfRegistrationOptions="
             + selfRegistration.toString() + "]"},
        {"invite", hex("f800 0601000000 080500000000000000 080200000000000000"),
         BUILD(SendInviteRequest(1, 5, 2)),
         "SendInviteRequest[requestId()=1, m_roomId=5, m_recipientUserId=2]"},
        {"invite refused", hex("f900 0601000000 180d000000 0201 1a0600000044656e696564"),
         BUILD(SendInviteResponse(1, denied)),
         "SendInviteResponse[requestId()=1, error()=" + deniedText + "]"},
        {"invite received", hex("fa00 080500000000000000 080300000000000000"),
         BUILD(InviteReceivedEvent(5, 3)), "InviteReceivedEvent[m_roomId=5, m_senderUserId=3]"},
        {"invite accepted", hex("fb00 0602000000 080500000000000000 080300000000000000"),
         BUILD(AcceptInviteRequest(2, 5, 3)),
         "AcceptInviteRequest[requestId()=2, m_roomId=5, m_senderUserId=3]"},
        {"accept answered", hex("fc00 0602000000 1800000000"),
         BUILD(AcceptInviteResponse(2, ResponseError())),
         "AcceptInviteResponse[requestId()=2, error()=" + kNoError + "]"},
        {"inviter told of acceptance", hex("fd00 080500000000000000 080200000000000000"),
         BUILD(InviteAcceptedEvent(5, 2)), "InviteAcceptedEvent[m_roomId=5, m_recipientUserId=2]"},
        {"invite declined", hex("fe00 0603000000 080500000000000000 080300000000000000"),
         BUILD(DeclineInviteRequest(3, 5, 3)),
         "DeclineInviteRequest[requestId()=3, m_roomId=5, m_senderUserId=3]"},
        {"decline answered", hex("ff00 0603000000 1800000000"),
         BUILD(DeclineInviteResponse(3, ResponseError())),
         "DeclineInviteResponse[requestId()=3, error()=" + kNoError + "]"},
        {"inviter told of refusal", hex("0001 080500000000000000 080200000000000000"),
         BUILD(InviteDeclinedEvent(5, 2)), "InviteDeclinedEvent[m_roomId=5, m_recipientUserId=2]"},
        {"attachment move", hex("7601 0601000000 080700000000000000 080900000000000000"),
         BUILD(MoveAttachmentRequest(1, 7, 9)),
         "MoveAttachmentRequest[m_attachmentIdToBeMoved=7, m_textMessageIdToMoveInto=9]",
         &readOutsideTable<MoveAttachmentRequest>},
        {"attachment move answered", hex("7701 0601000000 1800000000"),
         BUILD(MoveAttachmentResponse(1, ResponseError())),
         "MoveAttachmentResponse[requestId()=1, error()=" + kNoError + "]",
         &readOutsideTable<MoveAttachmentResponse>},
    };
}

// Each row: the built message writes the hand-written bytes and text, and
// the bytes read back, without a log line, to the same class, text and bytes.
TEST(EventGoldenRowsTest, BytesAndTextsOfEveryClass)
{
    const QList<Golden> rows = goldenRows();
    // Gathers type codes, not rows: there are 78 rows, and six classes appear twice, which leaves
    // the 72 expected below. A second row for a known class does not change the number, while a
    // row for a new class requires raising it.
    QSet<qint16> codes;
    for (const Golden &row : rows) {
        // Adds the row's name to failure messages; without it a failed comparison in the loop
        // would not tell which message it belongs to.
        SCOPED_TRACE(row.name);
        const MessagePtr built = row.build();
        codes.insert(built->type().toInt16());
        EXPECT_FALSE(built->isNull());
        // Compared as spaced hex so that a failure prints readable bytes and the differing
        // position can be found by eye.
        EXPECT_EQ(built->toByteArray().toHex(' '), row.frame.toHex(' '));
        EXPECT_EQ(built->toString(), row.text);

        // Starts after the message was built and written, so the check for silence covers the
        // reading alone. Being local to the loop body, it begins empty for the next row.
        LogCapture log;
        const MessagePtr read = row.read(row.frame);
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join("\n").toStdString();
        // Has to be an ASSERT because the lines below dereference the pointer. It leaves the whole
        // test, so the rows after a failed read are not run and the count of codes is not reached.
        ASSERT_TRUE(read);
        // Applied to the dereferenced pointers, typeid gives the class of the actual object and
        // not the common base, so a type code mapped to the wrong class is caught here.
        EXPECT_EQ(typeid(*read), typeid(*built));
        EXPECT_EQ(read->toString(), row.text);
        // Writing the read message again catches what the text cannot show. UserThumbnailsRequest,
        // for example, prints neither its request id nor the user ids, so a reader that lost one
        // of them would still pass the text comparison.
        EXPECT_EQ(read->toByteArray().toHex(' '), row.frame.toHex(' '));
    }
    // Every class of the family has a row.
    EXPECT_EQ(codes.size(), 72);
}

} // namespace
