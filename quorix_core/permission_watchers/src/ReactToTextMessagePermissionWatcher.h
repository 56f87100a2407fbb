#pragma once

#include "impl/PermissionRule.h"

// May the user react to the message with an emoji: the reaction right of the
// message's thread, in the message's room.
class ReactToTextMessagePermissionWatcher
    : public permission_watchers_impl::PermissionRule<ReactToTextMessagePermissionWatcher, qint64>
{
public:
    // Takes (textMessageId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    ReactToTextMessagePermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
