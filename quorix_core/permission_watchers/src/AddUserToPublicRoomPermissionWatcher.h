#pragma once

#include "impl/PermissionRule.h"

// May the user add the target to a public room: a moderator of the room or
// an active administrator may add anyone, a user allowed to join the room
// by himself may add himself only.
class AddUserToPublicRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<AddUserToPublicRoomPermissionWatcher, qint64,
                                                      qint64>
{
public:
    // Takes (targetUserId, roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine);

    AddUserToPublicRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
