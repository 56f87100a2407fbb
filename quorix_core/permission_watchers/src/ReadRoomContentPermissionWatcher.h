#pragma once

#include "impl/PermissionRule.h"

// May the user read a room's messages and files: members only,
// administrators included.
class ReadRoomContentPermissionWatcher
    : public permission_watchers_impl::PermissionRule<ReadRoomContentPermissionWatcher, qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    ReadRoomContentPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
