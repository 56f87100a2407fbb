#pragma once

#include "PermissionWatcher.h"

// May the user change a public room's settings: its moderators and active
// administrators who are members.
class ModeratePublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    ModeratePublicRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                        QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    ModeratePublicRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_roomId;
};
