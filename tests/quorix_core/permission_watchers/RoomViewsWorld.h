#pragma once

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
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"

#include <QList>
#include <memory>

#include <gtest/gtest.h>

// A small organisation for the room-right rules, the room names, the chart
// and the intercom filter, on the storage cache over a real database file:
//
//   users  1 ann, 2 ben, 3 cid, 4 dan (active admin), 5 eve (suspended
//          admin), 6 fay (wrote in hall, then left), 7 gus (in no room)
//   rooms  10 "hall" (public): ann (moderator), ben, dan, eve
//          11 unnamed public:  ann, ben, cid
//          20 private:         ann, ben
//          21 private:         ann alone
//   texts  100 by fay in hall, 101 by ben in hall, 110 by cid in 11
//
// Every basic set starts all granted; the room's specific sets and the
// personal sets start inherited. Display names are the user names.
namespace room_views {

using RoomSetter = void (RoomPermissions::*)(PermissionState);

constexpr qint64 kAnn = 1;
constexpr qint64 kBen = 2;
constexpr qint64 kCid = 3;
constexpr qint64 kDan = 4;
constexpr qint64 kEve = 5;
constexpr qint64 kFay = 6;
constexpr qint64 kGus = 7;
constexpr qint64 kNoUser = 99;

constexpr qint64 kHall = 10;
constexpr qint64 kUnnamed = 11;
constexpr qint64 kPair = 20;
constexpr qint64 kAlone = 21;
constexpr qint64 kNoRoom = 30;

// Where a case changes one right.
enum class Layer {
    BasicPublic,
    BasicPrivate,
    // The specific set of hall.
    HallSpecific,
    // Ben's personal set in hall.
    BenInHall,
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
        const std::pair<qint64, const char *> users[] = {
            {kAnn, "ann"}, {kBen, "ben"}, {kCid, "cid"}, {kDan, "dan"},
            {kEve, "eve"}, {kFay, "fay"}, {kGus, "gus"},
        };
        for (const auto &[userId, name] : users) {
            const bool isAdmin = userId == kDan || userId == kEve;
            const UserStatus status = userId == kEve ? UserStatus::Suspended : UserStatus::Active;
            storage()->userDao()->insertUser(User(userId, QString::fromLatin1(name),
                                                  QStringLiteral("hash"), status, isAdmin,
                                                  UserProperties(), 1000, 1000 + userId));
        }
        addRoom(kHall, RoomType::Public, QStringLiteral("hall"));
        addRoom(kUnnamed, RoomType::Public, QString());
        addRoom(kPair, RoomType::Private, QString());
        addRoom(kAlone, RoomType::Private, QString());
        for (const qint64 userId : {kAnn, kBen, kDan, kEve})
            addMember(userId, kHall, userId == kAnn);
        for (const qint64 userId : {kAnn, kBen, kCid})
            addMember(userId, kUnnamed, false);
        for (const qint64 userId : {kAnn, kBen})
            addMember(userId, kPair, false);
        addMember(kAnn, kAlone, false);
        addMessage(100, kFay, kHall);
        addMessage(101, kBen, kHall);
        addMessage(110, kCid, kUnnamed);
        EXPECT_TRUE(m_fixture.finishPass());
    }

    Engine *engine() const { return m_fixture.engine(); }
    Storage *storage() const { return m_fixture.storage(); }
    bool finishPass() const { return m_fixture.finishPass(); }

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
        case Layer::HallSpecific: {
            const Room room = engine()->roomEngine()->findRoomByRoomId(kHall);
            RoomProperties roomProperties = room.properties();
            RoomPermissions permissions = roomProperties.specificRoomPermissions();
            (permissions.*right.set)(right.state);
            roomProperties.setSpecificRoomPermissions(permissions);
            engine()->roomEngine()->updateRoom(Room(room.roomId(), room.roomType(), room.roomName(),
                                                    roomProperties, room.createdUtcMillis(), 2000));
            break;
        }
        case Layer::BenInHall: {
            UserToRoomRelationEngine *memberships = engine()->userToRoomRelationEngine();
            UserToRoomRelationProperties relationProperties
                = memberships->findUserToRoomRelationByUserIdAndRoomId(kBen, kHall).properties();
            RoomPermissions permissions = relationProperties.personalRoomPermissions();
            (permissions.*right.set)(right.state);
            relationProperties.setPersonalRoomPermissions(permissions);
            memberships->updateUserToRoomRelation(
                UserToRoomRelation(kBen, kHall, relationProperties));
            break;
        }
        }
    }

    // Through the engine, so that listeners hear of it.
    void renameUser(qint64 userId, const QString &nickname)
    {
        User user = engine()->userEngine()->findUserByUserId(userId);
        UserProperties properties = user.properties();
        properties.setNickname(nickname);
        engine()->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                                                user.status(), user.isAdmin(), properties,
                                                user.createdUtcMillis(), 3000));
    }

    void renameRoom(qint64 roomId, const QString &roomName)
    {
        const Room room = engine()->roomEngine()->findRoomByRoomId(roomId);
        engine()->roomEngine()->updateRoom(Room(room.roomId(), room.roomType(), roomName,
                                                room.properties(), room.createdUtcMillis(), 3000));
    }

    void join(qint64 userId, qint64 roomId)
    {
        engine()->userToRoomRelationEngine()->createUserToRoomRelation(
            UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }

    void leave(qint64 userId, qint64 roomId)
    {
        engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                        roomId);
    }

private:
    void addRoom(qint64 roomId, RoomType type, const QString &name)
    {
        storage()->roomDao()->insertRoom(
            Room(roomId, type, name, RoomProperties(), 1000, 1000 + roomId));
    }

    void addMember(qint64 userId, qint64 roomId, bool isModerator)
    {
        UserToRoomRelationProperties properties;
        properties.setIsModerator(isModerator);
        storage()->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, properties));
    }

    void addMessage(qint64 textMessageId, qint64 userId, qint64 roomId)
    {
        storage()->textMessageDao()->insertTextMessage(TextMessage(
            textMessageId, userId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
            QStringLiteral("text %1").arg(textMessageId), TextMessageProperties(), 3000, 3000));
    }

    engine_test::EngineFixture m_fixture;
};

} // namespace room_views
