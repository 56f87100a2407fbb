#pragma once

#include "impl/PermissionRule.h"

// May the user schedule a meeting in the room. Meetings live in the main thread
// only.
class CreateMeetingsPermissionWatcher
    : public permission_watchers_impl::PermissionRule<CreateMeetingsPermissionWatcher, qint64, bool>
{
public:
    // Takes (roomId, isInDiscussion, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine);

    CreateMeetingsPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
