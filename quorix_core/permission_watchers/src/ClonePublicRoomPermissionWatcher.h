#pragma once

#include "CreatePublicRoomPermissionWatcher.h"

// May the user make a new public room from one he is a member of: the room
// must allow it, then creating a public room decides.
class ClonePublicRoomPermissionWatcher : public CreatePublicRoomPermissionWatcher
{
public:
    ClonePublicRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                     QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    ClonePublicRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_roomId;
};
