#include "EngineTestSupport.h"

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDownloadTaskCreatedEngineEvent.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUploadTaskCreatedEngineEvent.h"
#include "AttachmentUploadTaskDeletedEngineEvent.h"
#include "AttachmentUploadTaskUpdatedEngineEvent.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "EngineErrorTexts.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemDeletedEngineEvent.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomUpdatedEngineEvent.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesMarkedAsReadEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserCreatedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureDeletedEngineEvent.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"

#include <LogCapture.h>

#include <functional>
#include <memory>

using namespace engine_test;

namespace {

TEST(EngineEventTypeTest, NamesEveryValueAndLogsAnyOther)
{
    const QStringList names = {
        "UserCreatedEngineEvent",
        "UserUpdatedEngineEvent",
        "UserDeletedEngineEvent",
        "UserPictureCreatedEngineEvent",
        "UserPictureChangedEngineEvent",
        "UserPictureDeletedEngineEvent",
        "RoomCreatedEngineEvent",
        "RoomUpdatedEngineEvent",
        "RoomDeletedEngineEvent",
        "ChatHistoryClearedEngineEvent",
        "UserToRoomRelationCreatedEngineEvent",
        "UserToRoomRelationUpdatedEngineEvent",
        "UserToRoomRelationDeletedEngineEvent",
        "TextMessagesCreatedEngineEvent",
        "TextMessagesUpdatedEngineEvent",
        "TextMessageDeletedEngineEvent",
        "AttachmentCreatedEngineEvent",
        "AttachmentUpdatedEngineEvent",
        "AttachmentDeletedEngineEvent",
        "AttachmentUploadTaskCreatedEngineEvent",
        "AttachmentUploadTaskUpdatedEngineEvent",
        "AttachmentUploadTaskDeletedEngineEvent",
        "AttachmentDownloadTaskCreatedEngineEvent",
        "AttachmentDownloadTaskUpdatedEngineEvent",
        "AttachmentDownloadTaskDeletedEngineEvent",
        "LocalDataItemCreatedEngineEvent",
        "LocalDataItemUpdatedEngineEvent",
        "LocalDataItemDeletedEngineEvent",
        "ServerPropertyChangedEngineEvent",
        "TextMessagesMarkedAsReadEngineEvent",
    };
    ASSERT_EQ(names.size(), 30);
    {
        LogCapture log;
        for (int value = 0; value < names.size(); ++value) {
            SCOPED_TRACE(value);
            EXPECT_EQ(EngineEventType(EngineEventType::Value(value)).name(), names.at(value));
        }
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
    }
    const struct
    {
        int value;
        QString logLine;
    } outside[] = {{30, "Unexpected m_value: 30"}, {-1, "Unexpected m_value: -1"}};
    for (const auto &c : outside) {
        SCOPED_TRACE(c.value);
        LogCapture log;
        EXPECT_EQ(EngineEventType(EngineEventType::Value(c.value)).name(),
                  QString::number(c.value));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {c.logLine});
    }
}

TEST(EngineErrorTextsTest, TextsEndWithTheIdAndAFullStop)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {attachmentNotFoundText(5), "Attachment not found by attachmentId=5."},
        {roomNotFoundText(12), "Room not found by roomId=12."},
        {textMessageAlreadyExistsText(9), "TextMessage already exists with textMessageId=9."},
        {textMessageNotFoundText(-1), "TextMessage not found by textMessageId=-1."},
        {topLevelTextMessageExpectedText(77),
         "Top level TextMessage expected by textMessageId=77."},
        {userNotFoundText(42), "User not found by userId=42."},
        {userNotFoundText(9223372036854775807LL), "User not found by userId=9223372036854775807."},
        {userToRoomRelationNotFoundText(7, 12),
         "UserToRoomRelation not found by userId=7 and roomId=12."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, c.expected);
}

User sampleUser(qint64 userId, const QString &userName)
{
    return User(userId, userName, User::passwordHash("secret"), UserStatus::Active, false,
                UserProperties(), 100, 200);
}

TextMessage sampleTextMessage(qint64 textMessageId)
{
    return TextMessage(textMessageId, 3, 4, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       "hello", TextMessageProperties(), 10, 20);
}

Attachment sampleAttachment(qint64 attachmentId, AttachmentState state)
{
    return Attachment(attachmentId, 8, 4, state, "a.txt", 3, QByteArray::fromHex("0a0b"),
                      AttachmentProperties(), 1, 2);
}

struct TextCase
{
    const char *name;
    std::function<std::unique_ptr<EngineEvent>()> make;
    EngineEventType::Value type;
    QString expected;
};

TEST(EngineEventTextTest, EveryClassHasItsTypeAndDebugText)
{
    const User user = sampleUser(3, "ann");
    const User oldUser = sampleUser(3, "anne");
    const TextMessageList messages = TextMessageList({sampleTextMessage(5), sampleTextMessage(6)});
    const TextMessageList oldMessages = TextMessageList({sampleTextMessage(5)});
    const Attachment attachment = sampleAttachment(9, AttachmentState::Initial);
    const Attachment oldAttachment
        = sampleAttachment(9, AttachmentState::UploadFromClientToServerInProgress);
    const AttachmentUploadTask uploadTask(9, "/tmp/up", AttachmentUploadTaskState::Active);
    const AttachmentUploadTask oldUploadTask(9, "/tmp/up", AttachmentUploadTaskState::Paused);
    const AttachmentDownloadTask downloadTask(9, "/tmp/down", AttachmentDownloadTaskState::Active);
    const AttachmentDownloadTask oldDownloadTask(9, "/tmp/down",
                                                 AttachmentDownloadTaskState::Completed);
    LocalDataItem item(11, LocalDataItemDataType::Undefined, QByteArray());
    item.fromTextMessagesReadTimestamps({{5, 1000}, {6, 2000}});
    const ServerProperty property
        = ServerProperty::fromPushNotificationOptions(PushNotificationOptions::defaultOptions());

    const TextCase cases[] = {
        {"user created", [] { return std::make_unique<UserCreatedEngineEvent>(3); },
         EngineEventType::UserCreated, "UserCreatedEngineEvent[]"},
        {"user updated", [&] { return std::make_unique<UserUpdatedEngineEvent>(user, oldUser); },
         EngineEventType::UserUpdated, "UserUpdatedEngineEvent[]"},
        {"user deleted",
         [] {
             return std::make_unique<UserDeletedEngineEvent>(3, QList<qint64> {20, 21, 22},
                                                             QList<qint64> {1, 3});
         },
         EngineEventType::UserDeleted,
         "UserDeletedEngineEvent[m_userId=3, m_deletedAttachmentIds.size()=3, "
         "m_usersToNotify={1, 3}]"},
        {"user picture changed", [] { return std::make_unique<UserPictureChangedEngineEvent>(3); },
         EngineEventType::UserPictureChanged, "UserPictureChangedEngineEvent[m_userId=3]"},
        {"user picture deleted", [] { return std::make_unique<UserPictureDeletedEngineEvent>(3); },
         EngineEventType::UserPictureDeleted, "UserPictureDeletedEngineEvent[m_userId=3]"},
        {"room created", [] { return std::make_unique<RoomCreatedEngineEvent>(4); },
         EngineEventType::RoomCreated, "RoomCreatedEngineEvent[m_roomId=4]"},
        {"room updated", [] { return std::make_unique<RoomUpdatedEngineEvent>(4); },
         EngineEventType::RoomUpdated, "RoomUpdatedEngineEvent[m_roomId=4]"},
        {"room deleted",
         [] {
             return std::make_unique<RoomDeletedEngineEvent>(5, QList<qint64> {30, 31},
                                                             QList<qint64> {3, 7});
         },
         EngineEventType::RoomDeleted,
         "RoomDeletedEngineEvent[m_roomId=5, m_deletedAttachmentIds.size()=2, "
         "m_usersToNotify={3, 7}]"},
        {"room deleted, nothing else",
         [] {
             return std::make_unique<RoomDeletedEngineEvent>(5, QList<qint64>(), QList<qint64>());
         },
         EngineEventType::RoomDeleted,
         "RoomDeletedEngineEvent[m_roomId=5, m_deletedAttachmentIds.size()=0, m_usersToNotify={}]"},
        {"chat history cleared",
         [] {
             return std::make_unique<ChatHistoryClearedEngineEvent>(4, QList<qint64> {30},
                                                                    QList<qint64> {12});
         },
         EngineEventType::ChatHistoryCleared,
         "ChatHistoryClearedEngineEvent[m_roomId=4, m_deletedAttachmentIds.size()=1, "
         "m_usersToNotify={12}]"},
        {"membership created",
         [] { return std::make_unique<UserToRoomRelationCreatedEngineEvent>(3, 4); },
         EngineEventType::UserToRoomRelationCreated,
         "UserToRoomRelationCreatedEngineEvent[m_userId=3, m_roomId=4]"},
        {"membership updated",
         [] { return std::make_unique<UserToRoomRelationUpdatedEngineEvent>(3, 4); },
         EngineEventType::UserToRoomRelationUpdated,
         "UserToRoomRelationUpdatedEngineEvent[m_userId=3, m_roomId=4]"},
        {"membership deleted",
         [] {
             return std::make_unique<UserToRoomRelationDeletedEngineEvent>(3, 4,
                                                                           QList<qint64> {2, 3});
         },
         EngineEventType::UserToRoomRelationDeleted,
         "UserToRoomRelationDeletedEngineEvent[m_userId=3, m_roomId=4, m_usersToNotify={2, 3}]"},
        {"messages created",
         [&] { return std::make_unique<TextMessagesCreatedEngineEvent>(messages, true); },
         EngineEventType::TextMessagesCreated,
         "TextMessagesCreatedEngineEvent[m_textMessages=" + messages.toString()
             + ", m_isNewlyCreated=true]"},
        {"messages created, not new",
         [&] { return std::make_unique<TextMessagesCreatedEngineEvent>(oldMessages, false); },
         EngineEventType::TextMessagesCreated,
         "TextMessagesCreatedEngineEvent[m_textMessages=" + oldMessages.toString()
             + ", m_isNewlyCreated=false]"},
        {"messages updated",
         [&] { return std::make_unique<TextMessagesUpdatedEngineEvent>(messages, oldMessages); },
         EngineEventType::TextMessagesUpdated,
         "TextMessagesUpdatedEngineEvent[m_textMessages=" + messages.toString()
             + ", m_oldTextMessages=" + oldMessages.toString() + "]"},
        {"message deleted",
         [&] { return std::make_unique<TextMessageDeletedEngineEvent>(messages.first()); },
         EngineEventType::TextMessageDeleted, "TextMessageDeletedEngineEvent[]"},
        {"messages marked as read",
         [] { return std::make_unique<TextMessagesMarkedAsReadEngineEvent>(3); },
         EngineEventType::TextMessagesMarkedAsRead, "TextMessagesMarkedAsReadEngineEvent[]"},
        {"attachment created",
         [&] { return std::make_unique<AttachmentCreatedEngineEvent>(attachment); },
         EngineEventType::AttachmentCreated, "AttachmentCreatedEngineEvent[]"},
        {"attachment updated",
         [&] { return std::make_unique<AttachmentUpdatedEngineEvent>(attachment, oldAttachment); },
         EngineEventType::AttachmentUpdated, "AttachmentUpdatedEngineEvent[]"},
        {"attachment deleted", [] { return std::make_unique<AttachmentDeletedEngineEvent>(9, 8); },
         EngineEventType::AttachmentDeleted, "AttachmentDeletedEngineEvent[]"},
        {"upload task created",
         [&] {
             return std::make_unique<AttachmentUploadTaskCreatedEngineEvent>(uploadTask,
                                                                             attachment);
         },
         EngineEventType::AttachmentUploadTaskCreated,
         "AttachmentUploadTaskCreatedEngineEvent[m_attachmentUploadTask=" + uploadTask.toString()
             + ", m_attachment=" + attachment.toString() + "]"},
        {"upload task updated",
         [&] {
             return std::make_unique<AttachmentUploadTaskUpdatedEngineEvent>(uploadTask,
                                                                             oldUploadTask);
         },
         EngineEventType::AttachmentUploadTaskUpdated,
         "AttachmentUploadTaskUpdatedEngineEvent[m_attachmentUploadTask=" + uploadTask.toString()
             + ", m_oldAttachmentUploadTask=" + oldUploadTask.toString() + "]"},
        {"upload task deleted",
         [&] { return std::make_unique<AttachmentUploadTaskDeletedEngineEvent>(uploadTask); },
         EngineEventType::AttachmentUploadTaskDeleted,
         "AttachmentUploadTaskDeletedEngineEvent[m_deletedAttachmentUploadTask="
             + uploadTask.toString() + "]"},
        {"download task created",
         [&] {
             return std::make_unique<AttachmentDownloadTaskCreatedEngineEvent>(downloadTask,
                                                                               attachment);
         },
         EngineEventType::AttachmentDownloadTaskCreated,
         "AttachmentDownloadTaskCreatedEngineEvent[m_attachmentDownloadTask="
             + downloadTask.toString() + ", m_attachment=" + attachment.toString() + "]"},
        {"download task updated",
         [&] {
             return std::make_unique<AttachmentDownloadTaskUpdatedEngineEvent>(downloadTask,
                                                                               oldDownloadTask);
         },
         EngineEventType::AttachmentDownloadTaskUpdated,
         "AttachmentDownloadTaskUpdatedEngineEvent[m_attachmentDownloadTask="
             + downloadTask.toString()
             + ", m_oldAttachmentDownloadTask=" + oldDownloadTask.toString() + "]"},
        {"download task deleted",
         [&] { return std::make_unique<AttachmentDownloadTaskDeletedEngineEvent>(downloadTask); },
         EngineEventType::AttachmentDownloadTaskDeleted,
         "AttachmentDownloadTaskDeletedEngineEvent[m_deletedAttachmentDownloadTask="
             + downloadTask.toString() + "]"},
        {"local data item created",
         [&] { return std::make_unique<LocalDataItemCreatedEngineEvent>(item); },
         EngineEventType::LocalDataItemCreated,
         "LocalDataItemCreatedEngineEvent[m_localDataItem=" + item.toString() + "]"},
        {"local data item deleted",
         [&] { return std::make_unique<LocalDataItemDeletedEngineEvent>(item); },
         EngineEventType::LocalDataItemDeleted,
         "LocalDataItemDeletedEngineEvent[m_localDataItem=" + item.toString() + "]"},
        {"server property changed, none before",
         [&] {
             return std::make_unique<ServerPropertyChangedEngineEvent>(property, ServerProperty());
         },
         EngineEventType::ServerPropertyChanged,
         "ServerPropertyChangedEngineEvent[m_serverProperty=" + property.toString()
             + ", m_oldServerProperty=ServerProperty[Null]]"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<EngineEvent> event = c.make();
        EXPECT_EQ(event->type(), EngineEventType(c.type));
        EXPECT_EQ(event->toString(), c.expected);
        // The copy the tests' recorder keeps is of the same class.
        const std::shared_ptr<const EngineEvent> copy = copyEngineEvent(*event);
        ASSERT_TRUE(copy);
        EXPECT_EQ(typeid(*copy), typeid(*event));
        EXPECT_EQ(copy->toString(), c.expected);
    }
}

TEST(EngineEventTextTest, ServerPropertyTextsShowNoSecret)
{
    const QString password = "pw-7f3a1c";
    const QString adminPassword = "admin-9d2e4b";
    const QString privateKey = "-----BEGIN PRIVATE KEY-----key-5c1d";
    const QString keyPassword = "keypass-e8b0";
    const QByteArray token = "token-0123456789abcdef";
    const QByteArray selfSignedKey = "-----BEGIN EC PRIVATE KEY-----ec-44aa";

    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(3, 1000, token));
    const struct
    {
        const char *name;
        ServerProperty property;
        QStringList secrets;
    } cases[] = {
        {"mail",
         ServerProperty::fromSmtpServerOptions(SmtpServerOptions(
             "smtp.example.org", 587, "mailer", password, "a@example.org", "A", false, false)),
         {password}},
        {"directory",
         ServerProperty::fromDirectoryServerOptions(DirectoryServerOptions(
             true, HostPort("ldap.example.org", 636), true, "cn=admin", adminPassword, "ou=people",
             "uid", true, 3600000, DirectoryFieldMapping())),
         {adminPassword}},
        {"TLS",
         ServerProperty::fromServerSslOptions(
             ServerSslOptions(true, "-----BEGIN CERTIFICATE-----", privateKey, keyPassword)),
         {privateKey, keyPassword}},
        {"web API tokens",
         ServerProperty::fromWebApiAccessTokens(tokens),
         {QString::fromLatin1(token), QString::fromLatin1(token.toHex()),
          QString::fromLatin1(token.toBase64())}},
        {"self-signed certificate",
         ServerProperty::fromSelfSignedSslCertificateOptions(
             SelfSignedSslCertificateOptions("-----BEGIN CERTIFICATE-----", selfSignedKey)),
         {QString::fromLatin1(selfSignedKey), QString::fromLatin1(selfSignedKey.toHex())}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both positions, and the secret also on the way out of a setting.
        const QString text = ServerPropertyChangedEngineEvent(c.property, c.property).toString()
            + ServerPropertyChangedEngineEvent(ServerProperty(), c.property).toString();
        EXPECT_TRUE(text.contains(c.property.type().name())) << text.toStdString();
        for (const QString &secret : c.secrets)
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
    }
}

} // namespace
