#pragma once

#include "UserStatus.h"
#include "impl/PermissionRule.h"

#include <QList>

// May the user move another user's account from its current status to a
// new one: active administrators only, along the allowed transitions.
class SetUserStatusPermissionWatcher
    : public permission_watchers_impl::PermissionRule<SetUserStatusPermissionWatcher, qint64,
                                                      QList<UserStatus>, UserStatus>
{
public:
    // Takes (targetUserId, allowedCurrentStatuses, newStatus, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, const QList<UserStatus> &allowedCurrentStatuses,
                             UserStatus newStatus, qint64 userId, Engine *engine);

    SetUserStatusPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
