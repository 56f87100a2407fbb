#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CreateAttachmentWithNewTextMessagePermissionWatcher::decide(qint64 roomId,
                                                                       bool isInDiscussion,
                                                                       qint64 userId,
                                                                       Engine *engine)
{
    if (!isMember(userId, roomId, engine))
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    return grantedIf(
        effectiveRoomPermissions(userId, roomId, engine).canSendFilesIntoRoomIn(isInDiscussion));
}
