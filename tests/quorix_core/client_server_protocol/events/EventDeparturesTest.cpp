#include <gtest/gtest.h>

#include <QStringList>

#include "EventTestSupport.h"
#include "LogCapture.h"
#include "impl/MessageRegistry.h"

using namespace client_server_protocol;
using namespace event_tests;

namespace {

const QString kNoError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

// A payload off the wire: the text of what it decodes to (empty for none)
// and every log line, in order.
struct Case
{
    const char *name;
    QByteArray frame;
    QString text;
    QStringList lines;
};

void checkCases(const QList<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const MessagePtr message = decode(c.frame);
        EXPECT_EQ(message ? message->toString() : QString(), c.text);
        EXPECT_EQ(log.messages(), c.lines);
        if (message) {
            // What decodes writes bytes that decode and write again the same.
            const QByteArray written = message->toByteArray();
            const MessagePtr again = decode(written);
            ASSERT_TRUE(again);
            EXPECT_EQ(again->toByteArray().toHex(' '), written.toHex(' '));
        }
    }
}

QString wrongArgs(const char *listText)
{
    return QStringLiteral("Wrong args: \"%1\"").arg(QLatin1String(listText));
}

QString cannotCreate(const char *className)
{
    return QStringLiteral("Cannot create %1 from QByteArray").arg(QLatin1String(className));
}

QString loginText(const char *status, qint64 userId, bool hosting)
{
    return QStringLiteral("LoginResponse[requestId()=1, error()=%1, m_status.name()=%2, "
                          "m_userSessionId.size()=0, m_userId=%3, m_isCloudModeEnabled=%4]")
        .arg(kNoError, QLatin1String(status), QString::number(userId),
             hosting ? QStringLiteral("true") : QStringLiteral("false"));
}

TEST(EventDeparturesTest, LoginResponseOptionalItemsAndStatus)
{
    checkCases({
        {"three items",
         hex("0800 0601000000 0200 1800000000"),
         loginText("Success", -1, false),
         {}},
        {"four items",
         hex("0800 0601000000 0200 1800000000 082a00000000000000"),
         loginText("Success", 42, false),
         {}},
        {"five items",
         hex("0800 0601000000 0200 1800000000 082a00000000000000 0101"),
         loginText("Success", 42, true),
         {}},
        {"surplus item",
         hex("0800 0601000000 0200 1800000000 082a00000000000000 0101 0600000000"),
         loginText("Success", 42, true),
         {}},
        {"hosting flag without user id",
         hex("0800 0601000000 0200 1800000000 0101"),
         QString(),
         {wrongArgs("ArgList[Int32:1, Int8:0, ByteArray[hidden:4], Bool:true]"),
          cannotCreate("LoginResponse")}},
        {"hosting flag of another tag",
         hex("0800 0601000000 0200 1800000000 082a00000000000000 0201"),
         QString(),
         {wrongArgs("ArgList[Int32:1, Int8:0, ByteArray[hidden:4], Int64:42, Int8:1]"),
          cannotCreate("LoginResponse")}},
        {"two items",
         hex("0800 0601000000 0200"),
         QString(),
         {wrongArgs("ArgList[Int32:1, Int8:0]"), cannotCreate("LoginResponse")}},
        {"status of another tag",
         hex("0800 0601000000 0600000000 1800000000"),
         QString(),
         {wrongArgs("ArgList[Int32:1, Int32:0, ByteArray[hidden:4]]"),
          cannotCreate("LoginResponse")}},
        {"status 12",
         hex("0800 0601000000 020c 1800000000"),
         loginText("UnknownError", -1, false),
         {QStringLiteral("Unexpected value: 12")}},
        {"status -1",
         hex("0800 0601000000 02ff 1800000000 080500000000000000"),
         loginText("UnknownError", 5, false),
         {QStringLiteral("Unexpected value: -1")}},
        {"status 7",
         hex("0800 0601000000 0207 1800000000"),
         loginText("UnknownError", -1, false),
         {QStringLiteral("Unexpected value: 7")}},
    });
}

TEST(EventDeparturesTest, LoginResponseOfTheErrorConstructor)
{
    const LoginResponse response(
        5, ResponseError(ResponseErrorCode::CommonError, QStringLiteral("Denied")));
    EXPECT_EQ(response.status(), LoginResponseStatus::UnknownError);
    EXPECT_EQ(response.userId(), 0);
    // The error is shown, never written: five items, status 3, user id 0.
    EXPECT_EQ(response.toByteArray().toHex(' '),
              hex("0800 0605000000 0203 1800000000 080000000000000000 0100").toHex(' '));
    EXPECT_EQ(
        response.toString(),
        QStringLiteral("LoginResponse[requestId()=5, error()=ResponseError[m_errorCode."
                       "name()=CommonError, m_errorText=Denied], m_status.name()=UnknownError, "
                       "m_userSessionId.size()=0, m_userId=0, m_isCloudModeEnabled=false]"));
    const MessagePtr read = decode(response.toByteArray());
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<const Response &>(*read).error(), ResponseError());
}

QString typingText(bool typing, qint64 editing)
{
    return QStringLiteral("TypingStateBroadcast[m_userId=2, m_roomId=5, m_isTyping=%1, "
                          "m_editingTextMessageId=%2]")
        .arg(typing ? QStringLiteral("true") : QStringLiteral("false"), QString::number(editing));
}

TEST(EventDeparturesTest, TypingStateOptionalItem)
{
    checkCases({
        {"two items",
         hex("3400 080200000000000000 080500000000000000"),
         QString(),
         {wrongArgs("ArgList[Int64:2, Int64:5]"), cannotCreate("TypingStateBroadcast")}},
        {"edited id of another tag",
         hex("3400 080200000000000000 080500000000000000 0101 0101"),
         QString(),
         {wrongArgs("ArgList[Int64:2, Int64:5, Bool:true, Bool:true]"),
          cannotCreate("TypingStateBroadcast")}},
        {"surplus item",
         hex("3400 080200000000000000 080500000000000000 0101 082a00000000000000 0100"),
         typingText(true, 42),
         {}},
        {"none edited written out",
         hex("3400 080200000000000000 080500000000000000 0100 08ffffffffffffffff"),
         typingText(false, -1),
         {}},
    });
    // -1 is never written.
    const MessagePtr read
        = decode(hex("3400 080200000000000000 080500000000000000 0100 08ffffffffffffffff"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toArgs().count(), 3);
}

TEST(EventDeparturesTest, TextMessageEventsTrailingItem)
{
    const QString nullMessage = TextMessage().toString();
    checkCases({
        {"created without the empty item",
         hex("7700 1800000000"),
         "TextMessageCreatedEvent[m_textMessage=" + nullMessage + "]",
         {}},
        {"updated without the empty item",
         hex("7a00 1800000000"),
         "TextMessageUpdatedEvent[m_textMessage=" + nullMessage + "]",
         {}},
        {"a full trailing item is dropped",
         hex("7a00 1800000000 180200000061 62"),
         "TextMessageUpdatedEvent[m_textMessage=" + nullMessage + "]",
         {}},
        {"trailing item of another tag",
         hex("7700 1800000000 1a00000000"),
         QString(),
         {wrongArgs("ArgList[ByteArray(0)[], String[]]"), cannotCreate("TextMessageCreatedEvent")}},
        {"message of another tag",
         hex("7700 080500000000000000"),
         QString(),
         {wrongArgs("ArgList[Int64:5]"), cannotCreate("TextMessageCreatedEvent")}},
        {"damaged message",
         hex("7700 1803000000010203 1800000000"),
         QString(),
         {QStringLiteral("\"Cannot create ArgList from QByteArray\""),
          wrongArgs("ArgList[ByteArray(3)[1, 2, 3], ByteArray(0)[]]"),
          cannotCreate("TextMessageCreatedEvent")}},
    });
    const MessagePtr read = decode(hex("7a00 1800000000 18020000006162"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toByteArray().toHex(' '), hex("7a00 1800000000 1800000000").toHex(' '));
}

QString thumbnailsText(int count)
{
    return QStringLiteral("UserThumbnailsResponse[requestId()=6, error()=%1, "
                          "m_userThumbnails.count()=%2]")
        .arg(kNoError)
        .arg(count);
}

TEST(EventDeparturesTest, ThumbnailPairs)
{
    checkCases({
        {"count above the pairs",
         hex("d100 0606000000 0602000000 080300000000000000 18020000006162"),
         QString(),
         {wrongArgs("ArgList[Int32:6, Int32:2, Int64:3, ByteArray(2)[97, 98]]"),
          cannotCreate("UserThumbnailsResponse")}},
        {"count far above the pairs",
         hex("d100 0606000000 06ffffff7f 080300000000000000 18020000006162"),
         QString(),
         {wrongArgs("ArgList[Int32:6, Int32:2147483647, Int64:3, ByteArray(2)[97, 98]]"),
          cannotCreate("UserThumbnailsResponse")}},
        {"count -1", hex("d100 0606000000 06ffffffff"), thumbnailsText(0), {}},
        {"count 0 and surplus items",
         hex("d100 0606000000 0600000000 080300000000000000"),
         thumbnailsText(0),
         {}},
        {"same user twice",
         hex("d100 0606000000 0602000000 080300000000000000 18020000006162"
             "080300000000000000 180100000063"),
         thumbnailsText(1),
         {}},
        {"user id of another tag",
         hex("d100 0606000000 0601000000 0603000000 18020000006162"),
         QString(),
         {wrongArgs("ArgList[Int32:6, Int32:1, Int32:3, ByteArray(2)[97, 98]]"),
          cannotCreate("UserThumbnailsResponse")}},
        {"no count",
         hex("d100 0606000000"),
         QString(),
         {wrongArgs("ArgList[Int32:6]"), cannotCreate("UserThumbnailsResponse")}},
    });
    // The later thumbnail of a user wins.
    const MessagePtr read
        = decode(hex("d100 0606000000 0602000000 080300000000000000 18020000006162"
                     "080300000000000000 180100000063"));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<const UserThumbnailsResponse &>(*read).userThumbnails(),
              (QMap<qint64, QByteArray> {{3, QByteArray("c")}}));
}

TEST(EventDeparturesTest, CallEndReasons)
{
    checkCases({
        {"reason 9",
         hex("de00 18020000000aff 0209"),
         "CallEndedEvent[m_callId=0aff, m_reason=Failed]",
         {QStringLiteral("Unexpected CallEndReason value: 9")}},
        {"reason -3",
         hex("de00 18020000000aff 02fd"),
         "CallEndedEvent[m_callId=0aff, m_reason=Failed]",
         {QStringLiteral("Unexpected CallEndReason value: -3")}},
        {"reason of another tag",
         hex("de00 18020000000aff 0606000000"),
         QString(),
         {wrongArgs("ArgList[ByteArray(2)[10, -1], Int32:6]"), cannotCreate("CallEndedEvent")}},
    });

    const char *const names[] = {"Failed",    "RemoteEnded",       "Canceled",
                                 "Declined",  "AnsweredElsewhere", "DeclinedElsewhere",
                                 "Unanswered"};
    for (int value = 0; value < 7; ++value) {
        LogCapture log;
        EXPECT_EQ(CallEndReason::fromInt(value).name(), QLatin1String(names[value]));
        EXPECT_TRUE(log.messages().isEmpty());
    }
    LogCapture log;
    EXPECT_EQ(CallEndReason(CallEndReason::Value(7)).name(), QStringLiteral("7"));
    EXPECT_EQ(log.messages(), QStringList {QStringLiteral("Unhandled m_value: 7")});
}

TEST(EventDeparturesTest, LoginResponseStatusTable)
{
    const QList<QPair<int, const char *>> rows = {
        {0, "Success"},
        {1, "NoSuchUserError"},
        {2, "InvalidPasswordError"},
        {3, "UnknownError"},
        {4, "AccountIsNotActiveError"},
        {5, "DirectoryServerInvalidCredentialsError"},
        {6, "DirectoryServerUnavailableError"},
        {8, "DirectoryServerMisconfigurationError"},
        {9, "DirectoryServerDuplicateUsersError"},
        {10, "DirectoryServerUserSearchError"},
        {11, "DirectoryServerUnsupportedUserNameError"},
    };
    for (const auto &row : rows) {
        LogCapture log;
        const LoginResponseStatus status = LoginResponseStatus::fromInt(row.first);
        EXPECT_EQ(status.value(), row.first);
        EXPECT_EQ(status.name(), QLatin1String(row.second));
        EXPECT_TRUE(log.messages().isEmpty());
    }
    LogCapture log;
    EXPECT_EQ(LoginResponseStatus(LoginResponseStatus::Value(7)).name(), QStringLiteral("7"));
    EXPECT_EQ(log.messages(), QStringList {QStringLiteral("Unexpected m_value: 7")});
}

// Nested records the readers reject: permissions and every other entity fail
// the message; options records give a valid event with null options.
TEST(EventDeparturesTest, DamagedNestedBlobs)
{
    const QString badList = QStringLiteral("\"Cannot create ArgList from QByteArray\"");
    checkCases({
        {"chart",
         hex("5d00 0604000000 1803000000010203"),
         QString(),
         {QStringLiteral("Cannot create args"),
          wrongArgs("ArgList[Int32:4, ByteArray(3)[1, 2, 3]]"),
          cannotCreate("UsersToRoomsChartResponse")}},
        {"pages",
         hex("3a00 0605000000 080c00000000000000 1803000000010203"),
         QString(),
         {QStringLiteral("Cannot create args"),
          wrongArgs("ArgList[Int32:5, Int64:12, ByteArray(3)[1, 2, 3]]"),
          cannotCreate("TextMessagePagesResponse")}},
        {"no pages",
         hex("3a00 0605000000 080c00000000000000 1800000000"),
         "TextMessagePagesResponse[requestId()=5, error()=" + kNoError + ", m_roomId=12, "
             + "m_textMessagePages=" + EntityPageList().toString() + "]",
         {}},
        {"frame sent",
         hex("a300 0608000000 1803000000010203"),
         QString(),
         {wrongArgs("ArgList[Int32:8, ByteArray(3)[1, 2, 3]]"),
          cannotCreate("TransmitSvcVideoFrameRequest")}},
        {"no frame",
         hex("a300 0608000000 1800000000"),
         "TransmitSvcVideoFrameRequest[requestId()=8, m_svcVideoFrame=" + SvcVideoFrame().toString()
             + "]",
         {}},
        {"frame relayed",
         hex("a500 080500000000000000 080600000000000000 1803000000010203"),
         QString(),
         {wrongArgs("ArgList[Int64:5, Int64:6, ByteArray(3)[1, 2, 3]]"),
          cannotCreate("SvcVideoFrameEvent")}},
        {"frame with more layers than items",
         hex("a500 080500000000000000 080600000000000000")
             + byteArrayItem(hex("0607000000 0101 06ffffff7f 1e0400000002000000")),
         QString(),
         {wrongArgs("ArgList[Int64:5, Int64:6, ByteArray(21)[6, 7, 0 .. 0, 0, 0]]"),
          cannotCreate("SvcVideoFrameEvent")}},
        {"attachment",
         hex("7400 1803000000010203"),
         QString(),
         {badList, wrongArgs("ArgList[ByteArray(3)[1, 2, 3]]"),
          cannotCreate("AttachmentCreatedEvent")}},
        {"picture",
         hex("8400 1803000000010203"),
         QString(),
         {badList, wrongArgs("ArgList[ByteArray(3)[1, 2, 3]]"),
          cannotCreate("UserPictureChangedEvent")}},
        {"session info",
         hex("2201 1803000000010203"),
         QString(),
         {badList, wrongArgs("ArgList[ByteArray(3)[1, 2, 3]]"),
          cannotCreate("UserSessionCreatedEvent")}},
        {"session info by index",
         hex("2401 1803000000010203"),
         QString(),
         {badList, wrongArgs("ArgList[ByteArray(3)[1, 2, 3]]"),
          cannotCreate("UserSessionInfoUpdatedEvent")}},
        {"global permissions",
         hex("f000 1803000000010203"),
         QString(),
         {QStringLiteral("ArgMap::fromByteArray failed"),
          wrongArgs("ArgList[ByteArray(3)[1, 2, 3]]"),
          cannotCreate("BasicGlobalPermissionsChangedEvent")}},
        {"public room permissions",
         hex("2901 1803000000010203"),
         QString(),
         {QStringLiteral("ArgMap::fromByteArray failed"),
          wrongArgs("ArgList[ByteArray(3)[1, 2, 3]]"),
          cannotCreate("BasicPublicRoomPermissionsChangedEvent")}},
        {"private room permissions",
         hex("3601 1803000000010203"),
         QString(),
         {QStringLiteral("ArgMap::fromByteArray failed"),
          wrongArgs("ArgList[ByteArray(3)[1, 2, 3]]"),
          cannotCreate("BasicPrivateRoomPermissionsChangedEvent")}},
        {"push options",
         hex("4d01 1803000000010203"),
         "PushNotificationOptionsChangedEvent[m_pushNotificationOptions="
             + PushNotificationOptions().toString() + "]",
         {badList}},
        {"empty push options",
         hex("4d01 1800000000"),
         "PushNotificationOptionsChangedEvent[m_pushNotificationOptions="
             + PushNotificationOptions().toString() + "]",
         {QStringLiteral("\"Cannot read bool by index 0\"")}},
        {"self-registration options",
         hex("5b01 1803000000010203"),
         "UserSelfRegistrationOptionsChangedEvent[m_userSelfRegistrationOptions="
             + UserSelfRegistrationOptions().toString() + "]",
         {badList}},
        {"mail options of another tag",
         hex("5401 1a0300000061 62 63"),
         QString(),
         {wrongArgs("ArgList[String[hidden:7]]"), cannotCreate("SmtpServerOptionsChangedEvent")}},
        {"presence of 20 bytes",
         hex("1000 1814000000 030000000000000002 080000000000000003 0102"),
         "PresenceStatusChangedEvent[m_presenceStatuses={3:Available, 8:Away}]",
         {}},
        {"summary missing a list",
         hex("9200 080400000000000000 1200000000 1200000000 1200000000"),
         QString(),
         {wrongArgs("ArgList[Int64:4, Int64Vector(0)[], Int64Vector(0)[], Int64Vector(0)[]]"),
          cannotCreate("UserIntercomSummaryUpdatedEvent")}},
    });
}

// Records of users in any order: ascending once read, the later record of a
// user winning, every status outside the table logged as it comes.
TEST(EventDeparturesTest, PresenceRecordsInAnyOrder)
{
    const QString text = QStringLiteral("PresenceStatusChangedEvent[m_presenceStatuses={%1}]");
    checkCases({
        {"descending",
         hex("1000 181b000000 080000000000000003 030000000000000002 010000000000000001"),
         text.arg(QLatin1String("1:Offline, 3:Available, 8:Away")),
         {}},
        {"same user twice, apart",
         hex("1000 181b000000 080000000000000003 030000000000000002 080000000000000005"),
         text.arg(QLatin1String("3:Available, 8:BusyWorking")),
         {}},
        {"statuses outside the table",
         hex("1000 181b000000 080000000000000004 030000000000000008 0500000000000000ff"),
         text.arg(QLatin1String("3:Undefined, 5:Undefined, 8:Undefined")),
         {QStringLiteral("Unexpected intValue: 4"), QStringLiteral("Unexpected intValue: 8"),
          QStringLiteral("Unexpected intValue: -1")}},
        {"none", hex("1000 1800000000"), text.arg(QString()), {}},
    });
    const MessagePtr read
        = decode(hex("1000 181b000000 080000000000000003 030000000000000002 080000000000000005"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toByteArray().toHex(' '),
              hex("1000 1812000000 030000000000000002 080000000000000005").toHex(' '));
}

// The options of the directory, the certificate and the mail server hold
// passwords and keys; broken bytes still give an event that can be handed on.
TEST(EventDeparturesTest, SecretHoldingOptionsStayValidOnBadBytes)
{
    const QString badList = QStringLiteral("\"Cannot create ArgList from QByteArray\"");
    checkCases({
        {"directory options",
         hex("4301 1803000000010203"),
         "DirectoryServerOptionsChangedEvent[m_directoryServerOptions="
             + DirectoryServerOptions().toString() + "]",
         {badList}},
        {"certificate options",
         hex("4801 1803000000010203"),
         "ServerSslOptionsChangedEvent[m_serverSslOptions=" + ServerSslOptions().toString() + "]",
         {badList}},
        {"mail options",
         hex("5401 1803000000010203"),
         "SmtpServerOptionsChangedEvent[m_smtpServerOptions=" + SmtpServerOptions().toString()
             + "]",
         {badList}},
    });
}

// Null messages: ids of -1 where the message names no room or user, and
// the null pair each class prints.
TEST(EventDeparturesTest, NullMessages)
{
    struct NullCase
    {
        const char *name;
        QByteArray frame;
        QString text;
    };
    const NullCase cases[] = {
        {"key frame event", hex("3901 0605000000"),
         "KeyFrameForScreenSharingRequiredEvent[isNull()=true, m_roomId=-1]"},
        {"remote control set", hex("0501 0606000000"),
         "SetRemoteControlEnabledRequest[isNull()=true, requestId()=0, m_roomId=-1, "
         "m_enabledUserIds=[]]"},
        {"remote control granted", hex("0701 080200000000000000"),
         "RemoteControlEnabledEvent[isNull()=true, m_allowerUserId=-1, m_roomId=-1, "
         "m_enabledUserIds=[]]"},
        {"test mail", hex("5501 1a00000000"),
         "SendTestEmailRequest[requestId()=0, m_recipientEmailAddress=]"},
        {"global permissions", hex("f000 0600000000"),
         "BasicGlobalPermissionsChangedEvent[m_basicGlobalPermissions="
             + GlobalPermissions().toString() + "]"},
    };
    for (const NullCase &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        ASSERT_TRUE(ArgList::fromByteArray(c.frame.mid(2), &args));
        LogCapture log;
        QString text;
        switch (NetworkMessage::type(c.frame).value()) {
        case NetworkMessageType::KeyFrameForScreenSharingRequiredEvent:
            text = KeyFrameForScreenSharingRequiredEvent::fromArgs(args).toString();
            break;
        case NetworkMessageType::SetRemoteControlEnabledRequest:
            text = SetRemoteControlEnabledRequest::fromArgs(args).toString();
            break;
        case NetworkMessageType::RemoteControlEnabledEvent:
            text = RemoteControlEnabledEvent::fromArgs(args).toString();
            break;
        case NetworkMessageType::SendTestEmailRequest:
            text = SendTestEmailRequest::fromArgs(args).toString();
            break;
        default:
            text = BasicGlobalPermissionsChangedEvent::fromArgs(args).toString();
            break;
        }
        EXPECT_EQ(text, c.text);
        ASSERT_EQ(log.messages().size(), 1);
        EXPECT_TRUE(log.messages().first().startsWith(QLatin1String("Wrong args: ")));
    }
    LogCapture quiet;
    const SendScreenVideoFrameRequest nullFrame = SendScreenVideoFrameRequest::fromArgs(ArgList());
    EXPECT_TRUE(nullFrame.isNull());
    EXPECT_EQ(nullFrame.roomId(), -1);
    const KeyFrameForScreenSharingRequiredRequest nullWish
        = KeyFrameForScreenSharingRequiredRequest::fromArgs(ArgList());
    EXPECT_EQ(nullWish.roomId(), -1);
    EXPECT_EQ(nullWish.screenPublisherUserId(), -1);
}

} // namespace
