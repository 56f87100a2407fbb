#pragma once

#include "PermissionWatcher.h"

// May the user delete a room or clear its history: any member of a private
// room, a moderator of a public one, an active administrator anywhere.
class DeleteRoomPermissionWatcher : public PermissionWatcher
{
public:
    DeleteRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    DeleteRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_roomId;
};
