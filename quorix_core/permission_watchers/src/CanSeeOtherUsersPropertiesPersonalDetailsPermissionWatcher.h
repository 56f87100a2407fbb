#pragma once

#include "impl/PermissionRule.h"

// May the user see the personal fields of other users' profiles.
class CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher
    : public permission_watchers_impl::PermissionRule<
          CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher>
{
public:
    // Takes (userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 userId, Engine *engine);

    CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher *
    clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
