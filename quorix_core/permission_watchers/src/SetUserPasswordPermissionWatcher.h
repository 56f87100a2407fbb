#pragma once

#include "impl/PermissionRule.h"

// May the user set the target's password: active administrators anyone's,
// a user his own when he must change it or his rights allow it.
class SetUserPasswordPermissionWatcher
    : public permission_watchers_impl::PermissionRule<SetUserPasswordPermissionWatcher, qint64>
{
public:
    // Takes (targetUserId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, qint64 userId, Engine *engine);

    SetUserPasswordPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
