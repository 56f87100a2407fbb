#pragma once

#include "CreatePublicRoomPermissionWatcher.h"
#include "impl/PermissionRule.h"

// May the user make a new public room from one he is a member of: the room
// must allow it, then creating a public room decides.
//
// The creation part is built first and decides on creation alone; the
// answer of this rule, decided next, is the one that stands.
class ClonePublicRoomPermissionWatcher
    : public permission_watchers_impl::PermissionRuleOn<CreatePublicRoomPermissionWatcher,
                                                        ClonePublicRoomPermissionWatcher, qint64>
{
public:
    // Takes (roomId, userId, engine, parent = nullptr).
    using PermissionRuleOn::PermissionRuleOn;

    static Permission decide(qint64 roomId, qint64 userId, Engine *engine);

    ClonePublicRoomPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
