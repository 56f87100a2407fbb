#pragma once

#include "impl/PermissionRule.h"

// May the user leave a public room by himself: its moderators and active
// administrators always, anyone else when the room allows it.
class CanUserSelfRemoveFromRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CanUserSelfRemoveFromRoomPermissionWatcher,
                                                      qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    CanUserSelfRemoveFromRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
