#include "CreateIssuesPermissionWatcher.h"

#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CreateIssuesPermissionWatcher::decide(qint64 roomId, bool isInDiscussion, qint64 userId,
                                                 Engine *engine)
{
    return decideMainThreadCreation(isInDiscussion,
                                    QStringLiteral("Creating issues in discussion is forbidden"),
                                    &RoomPermissions::canCreateIssues, roomId, userId, engine);
}
