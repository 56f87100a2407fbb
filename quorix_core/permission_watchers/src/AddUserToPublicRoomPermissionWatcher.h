#pragma once

#include "PermissionWatcher.h"

// May the user add the target to a public room: a moderator of the room or
// an active administrator may add anyone, a user allowed to join the room
// by himself may add himself only.
class AddUserToPublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    AddUserToPublicRoomPermissionWatcher(qint64 targetUserId, qint64 roomId, qint64 userId,
                                         Engine *engine, QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine);

    AddUserToPublicRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
    const qint64 m_roomId;
};
