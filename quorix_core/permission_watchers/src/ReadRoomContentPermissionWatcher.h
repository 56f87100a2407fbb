#pragma once

#include "PermissionWatcher.h"

// May the user read a room's messages and files: members only,
// administrators included.
class ReadRoomContentPermissionWatcher : public PermissionWatcher
{
public:
    ReadRoomContentPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                     QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    ReadRoomContentPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_roomId;
};
