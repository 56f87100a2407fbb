#pragma once

#include "PermissionWatcher.h"
#include "TextMessageType.h"

// May the user change the message, and turn it into another kind when one is
// asked for. Active administrators and the room's moderators may change
// anyone's message; an author needs the right to edit his own in the
// message's thread.
class UpdateTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    UpdateTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine,
                                       QObject *parent);
    // A change of the message's kind to newTextMessageType.
    UpdateTextMessagePermissionWatcher(qint64 textMessageId, TextMessageType newTextMessageType,
                                       qint64 userId, Engine *engine, QObject *parent);

    static Permission decide(qint64 textMessageId, bool hasNewTextMessageType,
                             TextMessageType newTextMessageType, qint64 userId, Engine *engine);
    // Without a change of kind.
    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    UpdateTextMessagePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    UpdateTextMessagePermissionWatcher(qint64 textMessageId, bool hasNewTextMessageType,
                                       TextMessageType newTextMessageType, qint64 userId,
                                       Engine *engine, QObject *parent);

    qint64 m_textMessageId;
    bool m_hasNewTextMessageType;
    TextMessageType m_newTextMessageType;
};
