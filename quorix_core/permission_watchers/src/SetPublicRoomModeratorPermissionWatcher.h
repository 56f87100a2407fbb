#pragma once

#include "PermissionWatcher.h"

// May the user make a member of a public room its moderator, or take the
// role away, without leaving the room with none.
class SetPublicRoomModeratorPermissionWatcher : public PermissionWatcher
{
public:
    SetPublicRoomModeratorPermissionWatcher(qint64 roomId, qint64 targetUserId, bool isModerator,
                                            qint64 userId, Engine *engine,
                                            QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 targetUserId, bool isModerator, qint64 userId,
                             Engine *engine);

    SetPublicRoomModeratorPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_roomId;
    const qint64 m_targetUserId;
    const bool m_isModerator;
};
