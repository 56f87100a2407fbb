#pragma once

#include "impl/PermissionRule.h"

// May the user open an issue in the room. Issues live in the main thread
// only.
class CreateIssuesPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CreateIssuesPermissionWatcher, qint64, bool>
{
public:
    // Takes (roomId, isInDiscussion, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine);

    CreateIssuesPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
