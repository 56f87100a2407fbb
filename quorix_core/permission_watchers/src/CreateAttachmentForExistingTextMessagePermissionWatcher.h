#pragma once

#include "impl/PermissionRule.h"

// May the user attach a file to a message that exists: active administrators
// and moderators who are members, to any message of the room; its author,
// when he may still change the message and attach files in its thread.
class CreateAttachmentForExistingTextMessagePermissionWatcher
    : public permission_watchers_impl::PermissionRule<
          CreateAttachmentForExistingTextMessagePermissionWatcher, qint64>
{
public:
    // Takes (textMessageId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    CreateAttachmentForExistingTextMessagePermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
