#pragma once

#include "PermissionWatcher.h"

// May the user send the file behind an attachment: its chunks, its state and
// its checksum. Only those who may attach files to the message may fill the
// attachment: the message's author with either file right in its thread, or
// a member who moderates the room or is an active administrator. Any other
// member could otherwise overwrite someone else's file.
class UploadAttachmentPermissionWatcher : public PermissionWatcher
{
public:
    UploadAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId, Engine *engine,
                                      QObject *parent);

    static Permission decide(qint64 attachmentId, qint64 userId, Engine *engine);

    UploadAttachmentPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_attachmentId;
};
