#pragma once

#include "impl/PermissionRule.h"

// May the user change an issue's assignees, type, status or priority: whoever
// may change the message, its author and its assignees, and members with the
// right to change issues that are not theirs.
class SetIssuePropertyPermissionWatcher
    : public permission_watchers_impl::PermissionRule<SetIssuePropertyPermissionWatcher, qint64>
{
public:
    // Takes (textMessageId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    SetIssuePropertyPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
