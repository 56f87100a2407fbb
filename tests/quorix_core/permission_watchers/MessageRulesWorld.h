#pragma once

#include "Attachment.h"
#include "AttachmentDao.h"
#include "EngineImpl.h"
#include "EngineTestSupport.h"
#include "Permission.h"
#include "PermissionWatcher.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "RoomPermissions.h"
#include "ServerPropertyEngine.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"

#include <QList>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

// A small organisation for the message, attachment and call rules, on the
// storage cache over a real database file, as the server runs:
//
//   users     1 author, 2 member, 3 moderator (of the public room),
//             4 admin (active), 5 suspended admin, 6 outsider (in no room),
//             7 admin in no room, 8 assignee
//   rooms     10 public: author, member, moderator, admin, suspended admin,
//                assignee
//             20 private: author, member, admin
//   messages  100 author's, main thread of 10; 101 author's reply to 100;
//             102 author's issue in 10, assigned to 8; 103 member's in 10;
//             200 author's in 20; 201 author's reply to 200
//   files     1000 on 100, 1001 on 101, 1030 on 103, 2000 on 200, 2010 on
//             201; 1999 in room 10 on message 999, which does not exist
//
// Every basic set starts all granted; the room's specific set and the
// personal sets start inherited.
namespace message_rules {

using RoomSetter = void (RoomPermissions::*)(PermissionState);

constexpr qint64 kAuthor = 1;
constexpr qint64 kMember = 2;
constexpr qint64 kModerator = 3;
constexpr qint64 kAdmin = 4;
constexpr qint64 kSuspendedAdmin = 5;
constexpr qint64 kOutsider = 6;
constexpr qint64 kAdminInNoRoom = 7;
constexpr qint64 kAssignee = 8;
constexpr qint64 kNoUser = 99;

constexpr qint64 kPublic = 10;
constexpr qint64 kPrivate = 20;
constexpr qint64 kNoRoom = 30;

constexpr qint64 kMain = 100;
constexpr qint64 kReply = 101;
constexpr qint64 kIssue = 102;
constexpr qint64 kMembers = 103;
constexpr qint64 kPrivateMain = 200;
constexpr qint64 kPrivateReply = 201;
constexpr qint64 kNoMessage = 999;

constexpr qint64 kMainFile = 1000;
constexpr qint64 kReplyFile = 1001;
constexpr qint64 kMembersFile = 1030;
constexpr qint64 kPrivateFile = 2000;
constexpr qint64 kPrivateReplyFile = 2010;
constexpr qint64 kOrphanFile = 1999;
constexpr qint64 kNoFile = 9999;

// Where a case changes one right.
enum class Layer {
    BasicPublic,
    BasicPrivate,
    // The public room's specific set.
    Specific,
    // The author's personal set in the public room.
    AuthorPersonal,
};

struct Right
{
    Layer layer;
    RoomSetter set;
    PermissionState state = PermissionState::Denied;
};

class World
{
public:
    World()
        : m_fixture(engine_test::StorageKind::Cache)
    {
        Storage *storage = m_fixture.storage();
        const std::pair<qint64, const char *> users[] = {
            {kAuthor, "author"},
            {kMember, "member"},
            {kModerator, "moderator"},
            {kAdmin, "admin"},
            {kSuspendedAdmin, "suspended"},
            {kOutsider, "outsider"},
            {kAdminInNoRoom, "roomless"},
            {kAssignee, "assignee"},
        };
        for (const auto &[userId, name] : users) {
            const bool isAdmin
                = userId == kAdmin || userId == kSuspendedAdmin || userId == kAdminInNoRoom;
            const UserStatus status
                = userId == kSuspendedAdmin ? UserStatus::Suspended : UserStatus::Active;
            storage->userDao()->insertUser(User(userId, QString::fromLatin1(name),
                                                QStringLiteral("hash"), status, isAdmin,
                                                UserProperties(), 1000, 1000));
        }
        storage->roomDao()->insertRoom(Room(kPublic, RoomType::Public, QStringLiteral("public"),
                                            RoomProperties(), 1000, 1000));
        storage->roomDao()->insertRoom(
            Room(kPrivate, RoomType::Private, QString(), RoomProperties(), 1000, 1000));
        for (const qint64 userId :
             {kAuthor, kMember, kModerator, kAdmin, kSuspendedAdmin, kAssignee})
            addMember(userId, kPublic, userId == kModerator);
        for (const qint64 userId : {kAuthor, kMember, kAdmin})
            addMember(userId, kPrivate, false);

        TextMessageProperties issueProperties;
        issueProperties.setIssueAssignees({kAssignee});
        addMessage(kMain, kAuthor, kPublic, 0);
        addMessage(kReply, kAuthor, kPublic, kMain);
        addMessage(kIssue, kAuthor, kPublic, 0, TextMessageType::Issue, issueProperties);
        addMessage(kMembers, kMember, kPublic, 0);
        addMessage(kPrivateMain, kAuthor, kPrivate, 0);
        addMessage(kPrivateReply, kAuthor, kPrivate, kPrivateMain);
        addAttachment(kMainFile, kMain, kPublic);
        addAttachment(kReplyFile, kReply, kPublic);
        addAttachment(kMembersFile, kMembers, kPublic);
        addAttachment(kPrivateFile, kPrivateMain, kPrivate);
        addAttachment(kPrivateReplyFile, kPrivateReply, kPrivate);

        // A file whose message is gone cannot be made through the engine;
        // write it with the database's reference checks off.
        EXPECT_TRUE(m_fixture.finishPass());
        EXPECT_EQ(sqlite3_exec(engine_test::storageHandle(m_fixture.databaseFilePathName()),
                               "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        addAttachment(kOrphanFile, kNoMessage, kPublic);
        EXPECT_TRUE(m_fixture.finishPass());
    }

    Engine *engine() const { return m_fixture.engine(); }

    void apply(const QList<Right> &rights)
    {
        for (const Right &right : rights)
            apply(right);
    }

    void apply(const Right &right)
    {
        ServerPropertyEngine *properties = engine()->serverPropertyEngine();
        switch (right.layer) {
        case Layer::BasicPublic: {
            RoomPermissions permissions = properties->basicPublicRoomPermissions();
            (permissions.*right.set)(right.state);
            properties->setBasicPublicRoomPermissions(permissions);
            break;
        }
        case Layer::BasicPrivate: {
            RoomPermissions permissions = properties->basicPrivateRoomPermissions();
            (permissions.*right.set)(right.state);
            properties->setBasicPrivateRoomPermissions(permissions);
            break;
        }
        case Layer::Specific: {
            Room room = engine()->roomEngine()->findRoomByRoomId(kPublic);
            RoomProperties roomProperties = room.properties();
            RoomPermissions permissions = roomProperties.specificRoomPermissions();
            (permissions.*right.set)(right.state);
            roomProperties.setSpecificRoomPermissions(permissions);
            engine()->roomEngine()->updateRoom(Room(room.roomId(), room.roomType(), room.roomName(),
                                                    roomProperties, room.createdUtcMillis(), 2000));
            break;
        }
        case Layer::AuthorPersonal: {
            UserToRoomRelationEngine *memberships = engine()->userToRoomRelationEngine();
            const UserToRoomRelation relation
                = memberships->findUserToRoomRelationByUserIdAndRoomId(kAuthor, kPublic);
            UserToRoomRelationProperties relationProperties = relation.properties();
            RoomPermissions permissions = relationProperties.personalRoomPermissions();
            (permissions.*right.set)(right.state);
            relationProperties.setPersonalRoomPermissions(permissions);
            memberships->updateUserToRoomRelation(
                UserToRoomRelation(kAuthor, kPublic, relationProperties));
            break;
        }
        }
    }

    void setModerator(qint64 userId, qint64 roomId, bool isModerator)
    {
        UserToRoomRelationEngine *memberships = engine()->userToRoomRelationEngine();
        UserToRoomRelationProperties properties
            = memberships->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).properties();
        properties.setIsModerator(isModerator);
        memberships->updateUserToRoomRelation(UserToRoomRelation(userId, roomId, properties));
    }

private:
    void addMember(qint64 userId, qint64 roomId, bool isModerator)
    {
        UserToRoomRelationProperties properties;
        properties.setIsModerator(isModerator);
        m_fixture.storage()->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, properties));
    }

    void addMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentId,
                    TextMessageType type = TextMessageType::Regular,
                    const TextMessageProperties &properties = TextMessageProperties())
    {
        m_fixture.storage()->textMessageDao()->insertTextMessage(
            TextMessage(textMessageId, userId, roomId, parentId, type, TextMarkupType::TextPlain,
                        QStringLiteral("text %1").arg(textMessageId), properties, 3000, 3000));
    }

    void addAttachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
    {
        m_fixture.storage()->attachmentDao()->insertAttachment(
            Attachment(attachmentId, textMessageId, roomId,
                       AttachmentState::UploadFromClientToServerInProgress,
                       QStringLiteral("file-%1").arg(attachmentId), 10, QByteArray(),
                       AttachmentProperties(), 5000, 5000));
    }

    engine_test::EngineFixture m_fixture;
};

// The answer the client would read, from the rule itself, from a watcher
// made as the request path makes it and from its clone: all three must
// agree.
template<typename Watcher, typename... Params>
QString answerText(World &world, qint64 userId, const Params &...params)
{
    const Permission decided = Watcher::decide(params..., userId, world.engine());
    Watcher watcher(params..., userId, world.engine(), nullptr);
    EXPECT_EQ(watcher.permission(), decided) << "the watcher and its rule disagree";
    const std::unique_ptr<PermissionWatcher> copy(watcher.clone(nullptr));
    EXPECT_EQ(copy->permission(), decided) << "the clone decides differently";
    EXPECT_NE(dynamic_cast<Watcher *>(copy.get()), nullptr) << "the clone is of another class";
    return decided.toString();
}

inline const QString kGranted = QStringLiteral("Permission granted.");
inline const QString kDenied = QStringLiteral("Permission denied.");

inline QString deniedWith(const QString &reason)
{
    return Permission::denied(reason).toString();
}

} // namespace message_rules
