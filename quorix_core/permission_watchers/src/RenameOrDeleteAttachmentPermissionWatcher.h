#pragma once

#include "impl/PermissionRule.h"

// May the user rename or delete an attachment: active administrators and the
// room's moderators, any attachment; the message's author, with the right to
// attach or delete files in his own messages in its thread.
class RenameOrDeleteAttachmentPermissionWatcher
    : public permission_watchers_impl::PermissionRule<RenameOrDeleteAttachmentPermissionWatcher,
                                                      qint64>
{
public:
    // Takes (attachmentId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 attachmentId, qint64 userId, Engine *engine);

    RenameOrDeleteAttachmentPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
