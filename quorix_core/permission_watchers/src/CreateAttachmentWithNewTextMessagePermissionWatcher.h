#pragma once

#include "PermissionWatcher.h"

// May the user send a file into the room as a new message, in its main thread
// or in a discussion.
class CreateAttachmentWithNewTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    CreateAttachmentWithNewTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                        qint64 userId, Engine *engine,
                                                        QObject *parent);

    static Permission decide(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine);

    CreateAttachmentWithNewTextMessagePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
};
