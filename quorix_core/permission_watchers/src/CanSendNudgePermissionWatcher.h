#pragma once

#include "impl/SingleRoomRightRule.h"

// May the user nudge the other members of the room.
class CanSendNudgePermissionWatcher
    : public permission_watchers_impl::SingleRoomRightRule<CanSendNudgePermissionWatcher>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using SingleRoomRightRule::SingleRoomRightRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);
};
