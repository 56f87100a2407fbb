#pragma once

#include "impl/PermissionRule.h"

// May the user change a public room's settings: its moderators and active
// administrators who are members.
class ModeratePublicRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<ModeratePublicRoomPermissionWatcher, qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    ModeratePublicRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
