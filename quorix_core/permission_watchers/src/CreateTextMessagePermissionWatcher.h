#pragma once

#include "TextMessageType.h"
#include "impl/PermissionRule.h"

// May the user write a message of the given kind into the room, in its main
// thread or in a discussion.
class CreateTextMessagePermissionWatcher
    : public permission_watchers_impl::PermissionRule<CreateTextMessagePermissionWatcher, qint64,
                                                      bool, TextMessageType>
{
public:
    // A regular message.
    CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId,
                                       Engine *engine, QObject *parent);
    // Takes (roomId, isInDiscussion, textMessageType, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, bool isInDiscussion, TextMessageType textMessageType,
                             qint64 userId, Engine *engine);

    CreateTextMessagePermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
