#pragma once

#include "PermissionWatcher.h"

// May the user react to the message with an emoji: the reaction right of the
// message's thread, in the message's room.
class ReactToTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    ReactToTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine,
                                        QObject *parent);

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    ReactToTextMessagePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};
