#pragma once

#include "impl/SingleRoomRightRule.h"

// May the user send screen video frames into the room.
class ShareScreenPermissionWatcher
    : public permission_watchers_impl::SingleRoomRightRule<ShareScreenPermissionWatcher>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using SingleRoomRightRule::SingleRoomRightRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);
};
