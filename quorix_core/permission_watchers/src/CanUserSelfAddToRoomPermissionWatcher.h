#pragma once

#include "impl/PermissionRule.h"

// May the user join a public room by himself: active administrators always,
// anyone else when the room allows it.
class CanUserSelfAddToRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CanUserSelfAddToRoomPermissionWatcher, qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    CanUserSelfAddToRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
