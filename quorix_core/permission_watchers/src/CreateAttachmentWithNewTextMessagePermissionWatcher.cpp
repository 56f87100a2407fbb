/*
 * Tests membership first and then one effective room right, read for the main thread or the
 * discussion as isInDiscussion says. Room, thread flag and user are fixed at construction, and
 * each evaluation asks for membership and rights again.
 */
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

CreateAttachmentWithNewTextMessagePermissionWatcher::
    CreateAttachmentWithNewTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                        qint64 userId, Engine *engine,
                                                        QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
    , m_isInDiscussion(isInDiscussion)
{
    // The fields that determinePermission() reads are set by now, so the first answer is worked
    // out for the real room and thread.
    update();
}

Permission CreateAttachmentWithNewTextMessagePermissionWatcher::decide(qint64 roomId,
                                                                       bool isInDiscussion,
                                                                       qint64 userId,
                                                                       Engine *engine)
{
    // Without this check a user outside the room would be judged by the right alone and lose the
    // text about the missing relation.
    if (!MessageRuleSteps::isMember(userId, roomId, engine))
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    return MessageRuleSteps::grantedIf(
        effectiveRoomPermissions(userId, roomId, engine).canSendFilesIntoRoomIn(isInDiscussion));
}

CreateAttachmentWithNewTextMessagePermissionWatcher *
CreateAttachmentWithNewTextMessagePermissionWatcher::clone(QObject *parent) const
{
    return new CreateAttachmentWithNewTextMessagePermissionWatcher(m_roomId, m_isInDiscussion,
                                                                   userId(), engine(), parent);
}

Permission CreateAttachmentWithNewTextMessagePermissionWatcher::determinePermission() const
{
    return decide(m_roomId, m_isInDiscussion, userId(), engine());
}
