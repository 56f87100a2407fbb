#pragma once

#include "EngineEvent.h"

#include <QList>

// A user was deleted with everything that was only theirs.
class UserDeletedEngineEvent : public EngineEvent
{
public:
    UserDeletedEngineEvent(qint64 userId, const QList<qint64> &deletedAttachmentIds,
                           const QList<qint64> &usersToNotify);

    QString toString() const override;

    const qint64 m_userId;
    const QList<qint64> m_deletedAttachmentIds;
    const QList<qint64> m_usersToNotify;
};
