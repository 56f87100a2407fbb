#pragma once

#include "Permission.h"
#include "PermissionWatcher.h"
#include "RoomPermissions.h"

class Engine;

namespace permission_watchers_impl {

using RoomRight = PermissionState (RoomPermissions::*)() const;

// Granted exactly when the user's effective right in the room is granted;
// every denial has an empty reason. Non-members and missing rooms come out
// denied through the effective rights.
Permission decideSingleRoomRight(RoomRight right, qint64 roomId, qint64 userId, Engine *engine);

// The shape shared by the rules that read one room right: a room id as the
// only parameter, and the decision in Rule::decide.
template<typename Rule>
class SingleRoomRightRule : public PermissionWatcher
{
public:
    qint64 roomId() const { return m_roomId; }

    // Not covariant: Rule is incomplete where this base is instantiated.
    PermissionWatcher *clone(QObject *parent) const override
    {
        return new Rule(m_roomId, userId(), engine(), parent);
    }

    Permission determinePermission() const override
    {
        return Rule::decide(m_roomId, userId(), engine());
    }

protected:
    SingleRoomRightRule(qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
        : PermissionWatcher(userId, engine, parent)
        , m_roomId(roomId)
    { }

private:
    qint64 m_roomId;
};

} // namespace permission_watchers_impl
