#pragma once

#include "impl/SingleRoomRightRule.h"

// May the user hear the room's intercom audio.
class IntercomListenPermissionWatcher
    : public permission_watchers_impl::SingleRoomRightRule<IntercomListenPermissionWatcher>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using SingleRoomRightRule::SingleRoomRightRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);
};
