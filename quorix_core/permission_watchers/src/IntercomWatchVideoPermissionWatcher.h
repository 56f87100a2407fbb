#pragma once

#include "impl/SingleRoomRightRule.h"

// May the user watch the camera video of the room's intercom.
class IntercomWatchVideoPermissionWatcher
    : public permission_watchers_impl::SingleRoomRightRule<IntercomWatchVideoPermissionWatcher>
{
public:
    IntercomWatchVideoPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                        QObject *parent);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);
};
