#pragma once

#include "impl/PermissionRule.h"

// May the user search the directory of users: administrators, and anyone
// while the server's basic rights let users create rooms.
class SearchUserPermissionWatcher
    : public permission_watchers_impl::PermissionRule<SearchUserPermissionWatcher>
{
public:
    // Takes (userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 userId, Engine *engine);

    SearchUserPermissionWatcher *clone(QObject *parent) const override { return cloneRule(parent); }
};
