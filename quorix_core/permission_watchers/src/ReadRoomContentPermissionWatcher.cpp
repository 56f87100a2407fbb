#include "ReadRoomContentPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission ReadRoomContentPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    if (findMembership(engine, userId, roomId).isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    return Permission::granted();
}
