#pragma once

#include "PermissionWatcher.h"

// May the user rename or delete an attachment: active administrators and the
// room's moderators, any attachment; the message's author, with the right to
// attach or delete files in his own messages in its thread.
class RenameOrDeleteAttachmentPermissionWatcher : public PermissionWatcher
{
public:
    RenameOrDeleteAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId, Engine *engine,
                                              QObject *parent);

    static Permission decide(qint64 attachmentId, qint64 userId, Engine *engine);

    RenameOrDeleteAttachmentPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_attachmentId;
};
