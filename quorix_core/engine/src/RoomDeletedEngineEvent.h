#pragma once

#include "EngineEvent.h"

#include <QList>

// A room was deleted with its memberships, messages and attachments.
class RoomDeletedEngineEvent : public EngineEvent
{
public:
    RoomDeletedEngineEvent(qint64 roomId, const QList<qint64> &deletedAttachmentIds,
                           const QList<qint64> &usersToNotify);

    QString toString() const override;

    const qint64 m_roomId;
    const QList<qint64> m_deletedAttachmentIds;
    const QList<qint64> m_usersToNotify;
};
