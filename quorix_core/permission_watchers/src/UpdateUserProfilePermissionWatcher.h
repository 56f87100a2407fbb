#pragma once

#include "PermissionWatcher.h"

// May the user change the target's profile or picture: his own, or anyone's
// as an active administrator, while the account is not being deleted.
class UpdateUserProfilePermissionWatcher : public PermissionWatcher
{
public:
    UpdateUserProfilePermissionWatcher(qint64 targetUserId, qint64 userId, Engine *engine,
                                       QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, qint64 userId, Engine *engine);

    UpdateUserProfilePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
};
