#pragma once

#include "PermissionWatcher.h"

// May the user set the target's password: active administrators anyone's,
// a user his own when he must change it or his rights allow it.
class SetUserPasswordPermissionWatcher : public PermissionWatcher
{
public:
    SetUserPasswordPermissionWatcher(qint64 targetUserId, qint64 userId, Engine *engine,
                                     QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, qint64 userId, Engine *engine);

    SetUserPasswordPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
};
