#pragma once

#include "impl/PermissionRule.h"

// May the user pin, archive or mute a room for himself: any member may.
//
// It decides again only on changes of its own room and of the memberships in
// it, the only data it reads.
class SetRoomPinnedOrArchivedOrMutedPermissionWatcher
    : public permission_watchers_impl::PermissionRule<
          SetRoomPinnedOrArchivedOrMutedPermissionWatcher, qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    SetRoomPinnedOrArchivedOrMutedPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
    void onEngineEvent(const EngineEvent &event) override;

    qint64 roomId() const { return parameter<0>(); }
};
