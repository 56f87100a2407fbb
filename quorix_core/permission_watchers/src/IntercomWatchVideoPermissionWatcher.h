#pragma once

#include "impl/SingleRoomRightRule.h"

// May the user watch the camera video of the room's intercom.
class IntercomWatchVideoPermissionWatcher
    : public permission_watchers_impl::SingleRoomRightRule<IntercomWatchVideoPermissionWatcher>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using SingleRoomRightRule::SingleRoomRightRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);
};
