#pragma once

#include "EngineEvent.h"

#include <QList>

// Messages of a room were removed in one go, with their attachments.
class ChatHistoryClearedEngineEvent : public EngineEvent
{
public:
    ChatHistoryClearedEngineEvent(qint64 roomId, const QList<qint64> &deletedAttachmentIds,
                                  const QList<qint64> &usersToNotify);

    QString toString() const override;

    const qint64 m_roomId;
    const QList<qint64> m_deletedAttachmentIds;
    const QList<qint64> m_usersToNotify;
};
