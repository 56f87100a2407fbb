#pragma once

#include "PermissionWatcher.h"

// May the user remove the target from a public room: moderators and active
// administrators who are members may remove anyone, a member may leave as
// far as the room allows, and the last moderator stays.
class RemoveUserFromPublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    RemoveUserFromPublicRoomPermissionWatcher(qint64 targetUserId, qint64 roomId, qint64 userId,
                                              Engine *engine, QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine);

    RemoveUserFromPublicRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
    const qint64 m_roomId;
};
