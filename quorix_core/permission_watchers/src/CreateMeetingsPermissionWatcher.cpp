#include "CreateMeetingsPermissionWatcher.h"

#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CreateMeetingsPermissionWatcher::decide(qint64 roomId, bool isInDiscussion,
                                                   qint64 userId, Engine *engine)
{
    return decideMainThreadCreation(isInDiscussion,
                                    QStringLiteral("Creating meetings in discussion is forbidden"),
                                    &RoomPermissions::canCreateMeetings, roomId, userId, engine);
}
