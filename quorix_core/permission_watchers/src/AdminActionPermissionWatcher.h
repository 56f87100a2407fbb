#pragma once

#include "impl/PermissionRule.h"

// May the user do what only administrators may: active administrators.
class AdminActionPermissionWatcher
    : public permission_watchers_impl::PermissionRule<AdminActionPermissionWatcher>
{
public:
    // Takes (userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 userId, Engine *engine);

    AdminActionPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
