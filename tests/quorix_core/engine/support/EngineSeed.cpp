/*
 * Builds the fixed rows that the engine tests start from and writes them through the DAOs of the
 * given storage. The public builders return the same values that write stores, so a test can call
 * them again to get the expected attachment, task, options or session. Users, memberships and
 * messages have private builders, with timestamps derived from ids where the row has any. Rows are
 * written after the ones whose ids they carry: users and rooms first, then memberships, messages,
 * attachments and their tasks.
 */
#include "EngineSeed.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUploadTaskDao.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "Room.h"
#include "RoomDao.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"

#include <QMap>

namespace engine_test::seed {

namespace {

User user(qint64 userId, const QString &userName)
{
    // Hash and times follow from the arguments, so rows stay distinguishable: alice, id 1, gets
    // "hash-of-alice", 1001 and 2001.
    return User(userId, userName, QStringLiteral("hash-of-") + userName, UserStatus::Active, false,
                UserProperties(), 1000 + userId, 2000 + userId);
}

UserToRoomRelation membership(qint64 userId, qint64 roomId, bool isModerator = false)
{
    UserToRoomRelationProperties properties;
    properties.setIsModerator(isModerator);
    return UserToRoomRelation(userId, roomId, properties);
}

TextMessage message(qint64 textMessageId, qint64 userId, qint64 roomId)
{
    // Message 100 gets the text "text 100" and the times 3100 and 4100. The offsets differ from
    // those of the users, so a mixed-up field shows in a comparison.
    return TextMessage(textMessageId, userId, roomId, 0, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId),
                       TextMessageProperties(), 3000 + textMessageId, 4000 + textMessageId);
}

} // namespace

// Knows the three seeded ids; another id, such as kMissing, gives a default-constructed
// Attachment. The message and room ids here must agree with the messages that write stores: 1000
// and 1001 hang on message 100 in room 10, 2000 on message 200 in room 20.
Attachment attachment(qint64 attachmentId)
{
    switch (attachmentId) {
    case kReport:
        return Attachment(kReport, kGeneralByAlice, kGeneral,
                          AttachmentState::ReadyForDownloadFromServerToClient,
                          QStringLiteral("report.pdf"), 5, QByteArray::fromHex("c0ffee"),
                          AttachmentProperties(), 6000, 6001);
    case kDraft:
        return Attachment(
            kDraft, kGeneralByAlice, kGeneral, AttachmentState::UploadFromClientToServerInProgress,
            QStringLiteral("draft.txt"), 7, QByteArray(), AttachmentProperties(), 6010, 6011);
    case kPairFile:
        return Attachment(kPairFile, kPairByAlice, kPair,
                          AttachmentState::ReadyForDownloadFromServerToClient,
                          QStringLiteral("photo.jpg"), 9, QByteArray::fromHex("beef"),
                          AttachmentProperties(), 6020, 6021);
    }
    return Attachment();
}

AttachmentUploadTask uploadTask()
{
    return AttachmentUploadTask(kReport, QStringLiteral("/uploads/1000"),
                                AttachmentUploadTaskState::Active);
}

// Only kReport is tested for, so another id yields the task of kDraft. The two tasks differ in
// state, one completed and one active.
AttachmentDownloadTask downloadTask(qint64 attachmentId)
{
    if (attachmentId == kReport) {
        return AttachmentDownloadTask(kReport, QStringLiteral("/downloads/1000"),
                                      AttachmentDownloadTaskState::Completed);
    }
    return AttachmentDownloadTask(kDraft, QStringLiteral("/downloads/1001"),
                                  AttachmentDownloadTaskState::Active);
}

SmtpServerOptions smtpServerOptions()
{
    return SmtpServerOptions(QStringLiteral("smtp.example.org"), 465, QStringLiteral("mailer"),
                             QStringLiteral("mail-secret"), QStringLiteral("server@example.org"),
                             QStringLiteral("Server"), true, false);
}

QByteArray sessionId(const char *name)
{
    // Sessions the server makes have 32 random bytes; the name keeps the
    // tests readable.
    return QByteArray(name).leftJustified(32, '.');
}

// To equal a stored snapshot, a test must pass the same name, user and access time as write does,
// for example "s-alice", kAlice and 7001.
UserSessionSnapshot snapshot(const char *sessionName, qint64 userId, qint64 lastAccessUtcMillis)
{
    return UserSessionSnapshot(sessionId(sessionName), userId,
                               UserSessionSnapshotProperties(ClientType::LinuxDesktop,
                                                             QStringLiteral("device"), QString(),
                                                             QByteArray("key"), false),
                               lastAccessUtcMillis);
}

void write(Storage *storage)
{
    // Only the first element spells out std::pair; its type, an id with a const char pointer, is
    // what the braced elements after it are converted to.
    for (const auto &[userId, name] :
         {std::pair {kAlice, "alice"}, {kBob, "bob"}, {kCarol, "carol"}, {kDave, "dave"}}) {
        storage->userDao()->insertUser(user(userId, QString::fromLatin1(name)));
    }
    storage->roomDao()->insertRoom(
        Room(kGeneral, RoomType::Public, QStringLiteral("general"), RoomProperties(), 1100, 1200));
    storage->roomDao()->insertRoom(
        Room(kPair, RoomType::Private, QStringLiteral("pair"), RoomProperties(), 1110, 1210));
    UserToRoomRelationDao *memberships = storage->userToRoomRelationDao();
    // Alice in the general room is the only moderator of the seed; the other four memberships use
    // the default of false.
    memberships->insertUserToRoomRelation(membership(kAlice, kGeneral, true));
    memberships->insertUserToRoomRelation(membership(kBob, kGeneral));
    memberships->insertUserToRoomRelation(membership(kCarol, kGeneral));
    memberships->insertUserToRoomRelation(membership(kAlice, kPair));
    memberships->insertUserToRoomRelation(membership(kBob, kPair));
    storage->textMessageDao()->insertTextMessage(message(kGeneralByAlice, kAlice, kGeneral));
    storage->textMessageDao()->insertTextMessage(message(kGeneralByBob, kBob, kGeneral));
    storage->textMessageDao()->insertTextMessage(message(kPairByAlice, kAlice, kPair));
    for (const qint64 attachmentId : {kReport, kDraft, kPairFile}) {
        storage->attachmentDao()->insertAttachment(attachment(attachmentId));
    }
    storage->attachmentUploadTaskDao()->insertAttachmentUploadTask(uploadTask());
    storage->attachmentDownloadTaskDao()->insertAttachmentDownloadTask(downloadTask(kReport));
    storage->attachmentDownloadTaskDao()->insertAttachmentDownloadTask(downloadTask(kDraft));
    // The id comes from the storage and is not set here, so kReadItem, which is 1, holds only when
    // this is the first item of a new database. The item starts out Undefined and empty and has to
    // be filled before it is inserted.
    LocalDataItem item(storage->localDataItemDao()->nextLocalDataItemId(),
                       LocalDataItemDataType::Undefined, QByteArray());
    item.fromTextMessagesReadTimestamps({{kGeneralByAlice, 5000}});
    storage->localDataItemDao()->insertLocalDataItem(item);
    // The options are wrapped in a ServerProperty for storing; tests compare with the plain
    // smtpServerOptions.
    storage->serverPropertyDao()->insertServerProperty(
        ServerProperty::fromSmtpServerOptions(smtpServerOptions()));
    // The access times differ by one, which gives the two sessions a definite order, alice before
    // bob.
    storage->userSessionSnapshotDao()->insertUserSessionSnapshot(snapshot("s-alice", kAlice, 7001));
    storage->userSessionSnapshotDao()->insertUserSessionSnapshot(snapshot("s-bob", kBob, 7002));
}

} // namespace engine_test::seed
