/*
 * Turns down every request from a discussion with a fixed text, and otherwise lets one effective
 * room right decide. The static decide() can be asked without a watcher; the watcher keeps the
 * same arguments and repeats the question.
 */
#include "CreateIssuesPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

CreateIssuesPermissionWatcher::CreateIssuesPermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                             qint64 userId, Engine *engine,
                                                             QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
    , m_isInDiscussion(isInDiscussion)
{
    update();
}

Permission CreateIssuesPermissionWatcher::decide(qint64 roomId, bool isInDiscussion, qint64 userId,
                                                 Engine *engine)
{
    // Stands before the rights are read, so in a discussion the answer is the same for everyone,
    // administrators and moderators included.
    if (isInDiscussion)
        return Permission::denied(QStringLiteral("Creating issues in discussion is forbidden"));
    return MessageRuleSteps::grantedIf(
        effectiveRoomPermissions(userId, roomId, engine).canCreateIssues());
}

CreateIssuesPermissionWatcher *CreateIssuesPermissionWatcher::clone(QObject *parent) const
{
    return new CreateIssuesPermissionWatcher(m_roomId, m_isInDiscussion, userId(), engine(),
                                             parent);
}

Permission CreateIssuesPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, m_isInDiscussion, userId(), engine());
}
