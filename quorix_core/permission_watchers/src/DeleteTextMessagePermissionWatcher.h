#pragma once

#include "impl/PermissionRule.h"

// May the user delete the message: whoever may change it may delete it.
class DeleteTextMessagePermissionWatcher
    : public permission_watchers_impl::PermissionRule<DeleteTextMessagePermissionWatcher, qint64>
{
public:
    // Takes (textMessageId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    DeleteTextMessagePermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
