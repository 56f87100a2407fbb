#include "ReadRoomContentPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

ReadRoomContentPermissionWatcher::ReadRoomContentPermissionWatcher(qint64 roomId, qint64 userId,
                                                                   Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    update();
}

Permission ReadRoomContentPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    if (findMembership(engine, userId, roomId).isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    return Permission::granted();
}

ReadRoomContentPermissionWatcher *ReadRoomContentPermissionWatcher::clone(QObject *parent) const
{
    return new ReadRoomContentPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission ReadRoomContentPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}
