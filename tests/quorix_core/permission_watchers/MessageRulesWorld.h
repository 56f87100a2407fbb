#pragma once

#include "Attachment.h"
#include "AttachmentDao.h"
#include "EngineImpl.h"
#include "EngineTestSupport.h"
#include "EngineWorld.h"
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

using Right = RoomRightChange<Layer>;

class World : public EngineWorld
{
public:
    World()
    {
        Storage *storage = this->storage();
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
            insertMembership(userId, kPublic, userId == kModerator);
        for (const qint64 userId : {kAuthor, kMember, kAdmin})
            insertMembership(userId, kPrivate);

        TextMessageProperties issueProperties;
        issueProperties.setIssueAssignees({kAssignee});
        insertTextMessage(kMain, kAuthor, kPublic, 0);
        insertTextMessage(kReply, kAuthor, kPublic, kMain);
        insertTextMessage(kIssue, kAuthor, kPublic, 0, TextMessageType::Issue, issueProperties);
        insertTextMessage(kMembers, kMember, kPublic, 0);
        insertTextMessage(kPrivateMain, kAuthor, kPrivate, 0);
        insertTextMessage(kPrivateReply, kAuthor, kPrivate, kPrivateMain);
        addAttachment(kMainFile, kMain, kPublic);
        addAttachment(kReplyFile, kReply, kPublic);
        addAttachment(kMembersFile, kMembers, kPublic);
        addAttachment(kPrivateFile, kPrivateMain, kPrivate);
        addAttachment(kPrivateReplyFile, kPrivateReply, kPrivate);

        // A file whose message is gone cannot be made through the engine;
        // write it with the database's reference checks off.
        EXPECT_TRUE(fixture().finishPass());
        EXPECT_EQ(sqlite3_exec(engine_test::storageHandle(fixture().databaseFilePathName()),
                               "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        addAttachment(kOrphanFile, kNoMessage, kPublic);
        EXPECT_TRUE(fixture().finishPass());
    }

    void apply(const QList<Right> &rights)
    {
        for (const Right &right : rights)
            apply(right);
    }

    void apply(const Right &right)
    {
        switch (right.layer) {
        case Layer::BasicPublic:
            setBasicRoomRight(RoomType::Public, right.set, right.state);
            break;
        case Layer::BasicPrivate:
            setBasicRoomRight(RoomType::Private, right.set, right.state);
            break;
        case Layer::Specific:
            setSpecificRoomRight(kPublic, right.set, right.state);
            break;
        case Layer::AuthorPersonal:
            setPersonalRoomRight(kAuthor, kPublic, right.set, right.state);
            break;
        }
    }

private:
    void addAttachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
    {
        storage()->attachmentDao()->insertAttachment(
            Attachment(attachmentId, textMessageId, roomId,
                       AttachmentState::UploadFromClientToServerInProgress,
                       QStringLiteral("file-%1").arg(attachmentId), 10, QByteArray(),
                       AttachmentProperties(), 5000, 5000));
    }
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
    EXPECT_EQ(::answerText(watcher), decided.toString());
    return decided.toString();
}

// Every case on a fresh organisation with the case's rights changed: the
// answer of Watcher for the case's user and the parameters read from the
// case through fields, in the rule's order.
template<typename Watcher, typename Cases, typename... Fields>
void expectAnswers(const Cases &cases, Fields... fields)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.apply(c.rights);
        EXPECT_EQ(answerText<Watcher>(world, c.userId, (c.*fields)...), c.text);
    }
}

inline const QString kGranted = QStringLiteral("Permission granted.");
inline const QString kDenied = QStringLiteral("Permission denied.");

inline QString deniedWith(const QString &reason)
{
    return Permission::denied(reason).toString();
}

} // namespace message_rules
