#pragma once

#include "impl/SingleRoomRightRule.h"

// May the user stream camera video into the room's intercom.
class IntercomStreamVideoPermissionWatcher
    : public permission_watchers_impl::SingleRoomRightRule<IntercomStreamVideoPermissionWatcher>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using SingleRoomRightRule::SingleRoomRightRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);
};
