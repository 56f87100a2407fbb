#pragma once

#include "impl/PermissionRule.h"

// May the user renew the target's web API access token: active
// administrators anyone's, a user his own as far as his rights allow.
class CanRenewWebApiAccessTokenPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CanRenewWebApiAccessTokenPermissionWatcher,
                                                      qint64>
{
public:
    // Takes (targetUserId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, qint64 userId, Engine *engine);

    CanRenewWebApiAccessTokenPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
