#pragma once

#include "PermissionWatcher.h"
#include "UserStatus.h"

#include <QList>

// May the user move another user's account from its current status to a
// new one: active administrators only, along the allowed transitions.
class SetUserStatusPermissionWatcher : public PermissionWatcher
{
public:
    SetUserStatusPermissionWatcher(qint64 targetUserId,
                                   const QList<UserStatus> &allowedCurrentStatuses,
                                   UserStatus newStatus, qint64 userId, Engine *engine,
                                   QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, const QList<UserStatus> &allowedCurrentStatuses,
                             UserStatus newStatus, qint64 userId, Engine *engine);

    SetUserStatusPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
    const QList<UserStatus> m_allowedCurrentStatuses;
    const UserStatus m_newStatus;
};
