#pragma once

#include "PermissionWatcher.h"

// May the user open a private room with another user, or with nobody yet
// (otherUserId -1).
class CreatePrivateRoomPermissionWatcher : public PermissionWatcher
{
public:
    CreatePrivateRoomPermissionWatcher(qint64 otherUserId, qint64 userId, Engine *engine,
                                       QObject *parent = nullptr);

    static Permission decide(qint64 otherUserId, qint64 userId, Engine *engine);

    CreatePrivateRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_otherUserId;
};
