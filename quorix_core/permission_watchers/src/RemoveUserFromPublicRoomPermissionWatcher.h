#pragma once

#include "impl/PermissionRule.h"

// May the user remove the target from a public room: moderators and active
// administrators who are members may remove anyone, a member may leave as
// far as the room allows, and the last moderator stays.
class RemoveUserFromPublicRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<RemoveUserFromPublicRoomPermissionWatcher,
                                                      qint64, qint64>
{
public:
    // Takes (targetUserId, roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine);

    RemoveUserFromPublicRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
