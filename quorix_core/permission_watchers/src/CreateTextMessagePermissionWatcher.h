#pragma once

#include "PermissionWatcher.h"
#include "TextMessageType.h"

// May the user write a message of the given kind into the room, in its main
// thread or in a discussion.
class CreateTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    // A regular message.
    CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId,
                                       Engine *engine, QObject *parent);
    CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                       TextMessageType textMessageType, qint64 userId,
                                       Engine *engine, QObject *parent);

    static Permission decide(qint64 roomId, bool isInDiscussion, TextMessageType textMessageType,
                             qint64 userId, Engine *engine);

    CreateTextMessagePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
    TextMessageType m_textMessageType;
};
