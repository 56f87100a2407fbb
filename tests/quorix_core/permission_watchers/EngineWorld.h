#pragma once

#include "EngineTestSupport.h"
#include "GlobalPermissions.h"
#include "PermissionWatcher.h"
#include "Room.h"
#include "RoomPermissions.h"
#include "RoomType.h"
#include "TextMessage.h"
#include "TextMessageType.h"
#include "User.h"
#include "UserToRoomRelation.h"

#include <QString>

class Engine;
class Storage;

// What every organisation of the rule tests stands on: an engine on the
// storage cache over a real database file, as the server runs it, the reads
// of the objects the rules look at, and the membership changes. Setup writes
// go to the storage; changes a test makes go through the engine so that
// watchers hear of them.
class EngineWorld
{
public:
    using RoomSetter = void (RoomPermissions::*)(PermissionState);

    EngineWorld();

    Engine *engine() const;
    Storage *storage() const;
    engine_test::EngineFixture &fixture() { return m_fixture; }

    User user(qint64 userId) const;
    Room room(qint64 roomId) const;
    UserToRoomRelation membership(qint64 userId, qint64 roomId) const;

    // Changes through the engine.
    void setModerator(qint64 userId, qint64 roomId, bool isModerator);
    void setPersonalRoomPermissions(qint64 userId, qint64 roomId,
                                    const RoomPermissions &permissions);
    // One right of one layer: the basic set of a room type, a room's
    // specific set, a member's personal set.
    void setBasicRoomRight(RoomType roomType, RoomSetter set, PermissionState state);
    void setSpecificRoomRight(qint64 roomId, RoomSetter set, PermissionState state);
    void setPersonalRoomRight(qint64 userId, qint64 roomId, RoomSetter set, PermissionState state);
    void join(qint64 userId, qint64 roomId, bool isModerator = false);
    void leave(qint64 userId, qint64 roomId);

protected:
    static UserToRoomRelation newMembership(qint64 userId, qint64 roomId, bool isModerator);
    // Setup writes.
    void insertMembership(qint64 userId, qint64 roomId, bool isModerator = false);
    void insertTextMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentId = 0,
                           TextMessageType type = TextMessageType::Regular,
                           const TextMessageProperties &properties = TextMessageProperties());

private:
    void updateMembership(qint64 userId, qint64 roomId,
                          const UserToRoomRelationProperties &properties);

    engine_test::EngineFixture m_fixture;
};

// One right of one layer set to a state; each organisation names its own
// layers and maps them onto the set...Right changes.
template<typename Layer>
struct RoomRightChange
{
    Layer layer;
    EngineWorld::RoomSetter set;
    PermissionState state = PermissionState::Denied;
};

// A set with every state the same.
GlobalPermissions globalPermissionsOf(PermissionState state);
RoomPermissions roomPermissionsOf(PermissionState state);

// The answer as the client reads it, from the watcher and from its clone,
// which must be of the same class and agree.
QString answerText(const PermissionWatcher &watcher);
