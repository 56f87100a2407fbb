#pragma once

#include "impl/PermissionRule.h"

// May the user give another user the administrator role or take it away:
// active administrators only, and only as a change.
class SetUserAdminRolePermissionWatcher
    : public permission_watchers_impl::PermissionRule<SetUserAdminRolePermissionWatcher, qint64,
                                                      bool>
{
public:
    // Takes (targetUserId, isAdmin, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, bool isAdmin, qint64 userId, Engine *engine);

    SetUserAdminRolePermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
