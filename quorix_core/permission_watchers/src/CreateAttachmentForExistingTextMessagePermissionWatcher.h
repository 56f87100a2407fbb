#pragma once

#include "PermissionWatcher.h"

// May the user attach a file to a message that exists: active administrators
// and moderators who are members, to any message of the room; its author,
// when he may still change the message and attach files in its thread.
class CreateAttachmentForExistingTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    CreateAttachmentForExistingTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId,
                                                            Engine *engine, QObject *parent);

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    CreateAttachmentForExistingTextMessagePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};
