#pragma once

#include "impl/PermissionRule.h"

// May the user delete a room or clear its history: any member of a private
// room, a moderator of a public one, an active administrator anywhere.
class DeleteRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<DeleteRoomPermissionWatcher, qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    DeleteRoomPermissionWatcher *clone(QObject *parent) const override { return cloneRule(parent); }
};
