#pragma once

#include "EngineEvent.h"

#include <QList>

// A user left a room or was removed from it.
class UserToRoomRelationDeletedEngineEvent : public EngineEvent
{
public:
    UserToRoomRelationDeletedEngineEvent(qint64 userId, qint64 roomId,
                                         const QList<qint64> &usersToNotify);

    QString toString() const override;

    const qint64 m_userId;
    const qint64 m_roomId;
    const QList<qint64> m_usersToNotify;
};
