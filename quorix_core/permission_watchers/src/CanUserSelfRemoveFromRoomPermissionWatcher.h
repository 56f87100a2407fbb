#pragma once

#include "PermissionWatcher.h"

// May the user leave a public room by himself: its moderators and active
// administrators always, anyone else when the room allows it.
class CanUserSelfRemoveFromRoomPermissionWatcher : public PermissionWatcher
{
public:
    CanUserSelfRemoveFromRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                               QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    CanUserSelfRemoveFromRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_roomId;
};
