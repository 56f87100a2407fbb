/*
 * Wraps an engine fixture on the storage cache and gives tests short calls for reading objects and
 * changing rights and memberships. Changes read the stored object, alter one part of a copy and
 * hand the whole back to the engine, while the insert helpers go straight to the storage's DAOs.
 * Three membership setters end in updateMembership(), directly or through one another. At the end
 * stand free helpers that build uniform permission sets and read a watcher's answer while checking
 * its clone.
 */
#include "EngineWorld.h"

#include "Engine.h"
#include "EngineImpl.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "Storage.h"
#include "TextMessageDao.h"
#include "UserEngine.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

EngineWorld::EngineWorld()
    : m_fixture(engine_test::StorageKind::Cache)
{ }

Engine *EngineWorld::engine() const
{
    return m_fixture.engine();
}

Storage *EngineWorld::storage() const
{
    return m_fixture.storage();
}

User EngineWorld::user(qint64 userId) const
{
    return engine()->userEngine()->findUserByUserId(userId);
}

Room EngineWorld::room(qint64 roomId) const
{
    return engine()->roomEngine()->findRoomByRoomId(roomId);
}

UserToRoomRelation EngineWorld::membership(qint64 userId, qint64 roomId) const
{
    return engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                         roomId);
}

// Starts from the stored properties, so the member's personal permissions survive the change.
void EngineWorld::setModerator(qint64 userId, qint64 roomId, bool isModerator)
{
    UserToRoomRelationProperties properties = membership(userId, roomId).properties();
    properties.setIsModerator(isModerator);
    updateMembership(userId, roomId, properties);
}

void EngineWorld::setPersonalRoomPermissions(qint64 userId, qint64 roomId,
                                             const RoomPermissions &permissions)
{
    UserToRoomRelationProperties properties = membership(userId, roomId).properties();
    properties.setPersonalRoomPermissions(permissions);
    updateMembership(userId, roomId, properties);
}

// The engine takes a basic set as a whole, so the current one is read, one right is changed
// through the member pointer and the full set is written back. The other rights keep their states.
void EngineWorld::setBasicRoomRight(RoomType roomType, RoomSetter set, PermissionState state)
{
    ServerPropertyEngine *properties = engine()->serverPropertyEngine();
    // Any type other than Public selects the private set, for reading here and for writing below.
    const bool isPublic = roomType == RoomType::Public;
    RoomPermissions permissions = isPublic ? properties->basicPublicRoomPermissions()
                                           : properties->basicPrivateRoomPermissions();
    (permissions.*set)(state);
    if (isPublic)
        properties->setBasicPublicRoomPermissions(permissions);
    else
        properties->setBasicPrivateRoomPermissions(permissions);
}

void EngineWorld::setSpecificRoomRight(qint64 roomId, RoomSetter set, PermissionState state)
{
    const Room old = room(roomId);
    RoomProperties properties = old.properties();
    RoomPermissions permissions = properties.specificRoomPermissions();
    (permissions.*set)(state);
    properties.setSpecificRoomPermissions(permissions);
    // The update replaces the room's record, so type, name and creation time are carried over from
    // the stored room.
    engine()->roomEngine()->updateRoom(
        Room(roomId, old.roomType(), old.roomName(), properties, old.createdUtcMillis(), 2000));
}

void EngineWorld::setPersonalRoomRight(qint64 userId, qint64 roomId, RoomSetter set,
                                       PermissionState state)
{
    // Goes through the whole personal set so that rights changed earlier for this member are kept.
    RoomPermissions permissions = membership(userId, roomId).properties().personalRoomPermissions();
    (permissions.*set)(state);
    setPersonalRoomPermissions(userId, roomId, permissions);
}

void EngineWorld::join(qint64 userId, qint64 roomId, bool isModerator)
{
    engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        newMembership(userId, roomId, isModerator));
}

void EngineWorld::leave(qint64 userId, qint64 roomId)
{
    engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

void EngineWorld::insertTextMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                                    qint64 parentId, TextMessageType type,
                                    const TextMessageProperties &properties)
{
    // The text is made from the id, so message 7 reads "text 7" and can be told apart in a
    // failure.
    storage()->textMessageDao()->insertTextMessage(
        TextMessage(textMessageId, userId, roomId, parentId, type, TextMarkupType::TextPlain,
                    QStringLiteral("text %1").arg(textMessageId), properties, 3000, 3000));
}

UserToRoomRelation EngineWorld::newMembership(qint64 userId, qint64 roomId, bool isModerator)
{
    UserToRoomRelationProperties properties;
    properties.setIsModerator(isModerator);
    return UserToRoomRelation(userId, roomId, properties);
}

void EngineWorld::insertMembership(qint64 userId, qint64 roomId, bool isModerator)
{
    storage()->userToRoomRelationDao()->insertUserToRoomRelation(
        newMembership(userId, roomId, isModerator));
}

// The relation is built anew from the given properties, so callers must pass the complete set, not
// just what changed.
void EngineWorld::updateMembership(qint64 userId, qint64 roomId,
                                   const UserToRoomRelationProperties &properties)
{
    engine()->userToRoomRelationEngine()->updateUserToRoomRelation(
        UserToRoomRelation(userId, roomId, properties));
}

GlobalPermissions globalPermissionsOf(PermissionState s)
{
    return GlobalPermissions(s, s, s, s, s, s, s);
}

RoomPermissions roomPermissionsOf(PermissionState s)
{
    return RoomPermissions(s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s);
}

QString answerText(const PermissionWatcher &watcher)
{
    // The clone gets no parent, which leaves the unique_ptr as its sole owner.
    const std::unique_ptr<PermissionWatcher> copy(watcher.clone(nullptr));
    EXPECT_EQ(copy->permission(), watcher.permission()) << "the clone decides otherwise";
    // Applied to dereferenced objects, typeid gives the dynamic class. This catches a subclass
    // that inherits clone() from its base and so copies itself as that base.
    EXPECT_EQ(typeid(*copy), typeid(watcher)) << "the clone is of another class";
    return watcher.permission().toString();
}
