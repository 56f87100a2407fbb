#pragma once

#include "PermissionWatcher.h"

// May the user renew the target's web API access token: active
// administrators anyone's, a user his own as far as his rights allow.
class CanRenewWebApiAccessTokenPermissionWatcher : public PermissionWatcher
{
public:
    CanRenewWebApiAccessTokenPermissionWatcher(qint64 targetUserId, qint64 userId, Engine *engine,
                                               QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, qint64 userId, Engine *engine);

    CanRenewWebApiAccessTokenPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
};
