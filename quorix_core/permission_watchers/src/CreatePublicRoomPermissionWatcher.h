#pragma once

#include "impl/PermissionRule.h"

// May the user create a public room.
class CreatePublicRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CreatePublicRoomPermissionWatcher>
{
public:
    // Takes (userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 userId, Engine *engine);

    CreatePublicRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
