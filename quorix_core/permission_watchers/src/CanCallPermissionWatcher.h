#pragma once

#include "impl/PermissionRule.h"

// May the user start a call in the room: he must be able to listen and talk
// there, and in a private room so must everyone he would call.
class CanCallPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CanCallPermissionWatcher, qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    CanCallPermissionWatcher *clone(QObject *parent) const override { return cloneRule(parent); }
};
