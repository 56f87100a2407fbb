#pragma once

#include "PermissionWatcher.h"

// May the user join a public room by himself: active administrators always,
// anyone else when the room allows it.
class CanUserSelfAddToRoomPermissionWatcher : public PermissionWatcher
{
public:
    CanUserSelfAddToRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                          QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    CanUserSelfAddToRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_roomId;
};
