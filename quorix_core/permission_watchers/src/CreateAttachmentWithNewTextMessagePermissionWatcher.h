#pragma once

#include "impl/PermissionRule.h"

// May the user send a file into the room as a new message, in its main thread
// or in a discussion.
class CreateAttachmentWithNewTextMessagePermissionWatcher
    : public permission_watchers_impl::PermissionRule<
          CreateAttachmentWithNewTextMessagePermissionWatcher, qint64, bool>
{
public:
    // Takes (roomId, isInDiscussion, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine);

    CreateAttachmentWithNewTextMessagePermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
