#pragma once

#include "PermissionWatcher.h"

// May the user start a call in the room: he must be able to listen and talk
// there, and in a private room so must everyone he would call.
class CanCallPermissionWatcher : public PermissionWatcher
{
public:
    CanCallPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    CanCallPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};
