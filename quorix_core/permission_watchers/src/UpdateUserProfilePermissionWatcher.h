#pragma once

#include "impl/PermissionRule.h"

// May the user change the target's profile or picture: his own, or anyone's
// as an active administrator, while the account is not being deleted.
class UpdateUserProfilePermissionWatcher
    : public permission_watchers_impl::PermissionRule<UpdateUserProfilePermissionWatcher, qint64>
{
public:
    // Takes (targetUserId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, qint64 userId, Engine *engine);

    UpdateUserProfilePermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
