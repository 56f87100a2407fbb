#pragma once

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

using Right = RoomRightChange<Layer>;

class World : public EngineWorld
{
public:
    World()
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
            insertMembership(userId, kHall, userId == kAnn);
        for (const qint64 userId : {kAnn, kBen, kCid})
            insertMembership(userId, kUnnamed);
        for (const qint64 userId : {kAnn, kBen})
            insertMembership(userId, kPair);
        insertMembership(kAnn, kAlone);
        insertTextMessage(100, kFay, kHall);
        insertTextMessage(101, kBen, kHall);
        insertTextMessage(110, kCid, kUnnamed);
        EXPECT_TRUE(finishPass());
    }

    bool finishPass() { return fixture().finishPass(); }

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
        case Layer::HallSpecific:
            setSpecificRoomRight(kHall, right.set, right.state);
            break;
        case Layer::BenInHall:
            setPersonalRoomRight(kBen, kHall, right.set, right.state);
            break;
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

private:
    void addRoom(qint64 roomId, RoomType type, const QString &name)
    {
        storage()->roomDao()->insertRoom(
            Room(roomId, type, name, RoomProperties(), 1000, 1000 + roomId));
    }
};

} // namespace room_views
