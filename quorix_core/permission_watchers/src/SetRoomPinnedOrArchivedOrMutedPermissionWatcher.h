#pragma once

#include "PermissionWatcher.h"

// May the user pin, archive or mute a room for himself: any member may.
//
// It decides again only on changes of its own room and of the memberships in
// it, the only data it reads.
class SetRoomPinnedOrArchivedOrMutedPermissionWatcher : public PermissionWatcher
{
public:
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                    QObject *parent = nullptr);

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    SetRoomPinnedOrArchivedOrMutedPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
    void onEngineEvent(const EngineEvent &event) override;

private:
    const qint64 m_roomId;
};
