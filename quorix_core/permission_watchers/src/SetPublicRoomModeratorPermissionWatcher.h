#pragma once

#include "impl/PermissionRule.h"

// May the user make a member of a public room its moderator, or take the
// role away, without leaving the room with none.
class SetPublicRoomModeratorPermissionWatcher
    : public permission_watchers_impl::PermissionRule<SetPublicRoomModeratorPermissionWatcher,
                                                      qint64, qint64, bool>
{
public:
    // Takes (roomId, targetUserId, isModerator, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 targetUserId, bool isModerator, qint64 userId,
                             Engine *engine);

    SetPublicRoomModeratorPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
