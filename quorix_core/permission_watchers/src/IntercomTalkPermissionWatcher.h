#pragma once

#include "impl/SingleRoomRightRule.h"

// May the user speak into the room's intercom.
class IntercomTalkPermissionWatcher
    : public permission_watchers_impl::SingleRoomRightRule<IntercomTalkPermissionWatcher>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using SingleRoomRightRule::SingleRoomRightRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);
};
