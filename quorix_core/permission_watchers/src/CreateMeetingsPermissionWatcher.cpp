/*
 * Asks one effective room right about meetings, but only for the main thread; a request from a
 * discussion is answered before any right is read. Room, thread flag and user come from the caller
 * or, for a watcher, from its construction.
 */
#include "CreateMeetingsPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

CreateMeetingsPermissionWatcher::CreateMeetingsPermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                                 qint64 userId, Engine *engine,
                                                                 QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
    , m_isInDiscussion(isInDiscussion)
{
    update();
}

Permission CreateMeetingsPermissionWatcher::decide(qint64 roomId, bool isInDiscussion,
                                                   qint64 userId, Engine *engine)
{
    if (isInDiscussion)
        return Permission::denied(QStringLiteral("Creating meetings in discussion is forbidden"));
    return MessageRuleSteps::grantedIf(
        effectiveRoomPermissions(userId, roomId, engine).canCreateMeetings());
}

CreateMeetingsPermissionWatcher *CreateMeetingsPermissionWatcher::clone(QObject *parent) const
{
    // The copy gets the same question, not the present answer: its constructor runs update() and
    // works the answer out afresh.
    return new CreateMeetingsPermissionWatcher(m_roomId, m_isInDiscussion, userId(), engine(),
                                               parent);
}

Permission CreateMeetingsPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, m_isInDiscussion, userId(), engine());
}
