#pragma once

#include "impl/PermissionRule.h"

// May the user open a private room with another user, or with nobody yet
// (otherUserId -1).
class CreatePrivateRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CreatePrivateRoomPermissionWatcher, qint64>
{
public:
    // Takes (otherUserId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 otherUserId, qint64 userId, Engine *engine);

    CreatePrivateRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
