#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "EngineEvent.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "impl/RuleSteps.h"

#include <QDebug>
#include <optional>

using namespace permission_watchers_impl;

namespace {

// The room an event is about, for the kinds that can change the answer.
std::optional<qint64> roomOfEvent(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::RoomCreated:
        return static_cast<const RoomCreatedEngineEvent &>(event).m_roomId;
    case EngineEventType::RoomDeleted:
        return static_cast<const RoomDeletedEngineEvent &>(event).m_roomId;
    case EngineEventType::UserToRoomRelationCreated:
        return static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).m_roomId;
    case EngineEventType::UserToRoomRelationUpdated:
        return static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).m_roomId;
    case EngineEventType::UserToRoomRelationDeleted:
        return static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).m_roomId;
    default:
        return std::nullopt;
    }
}

} // namespace

SetRoomPinnedOrArchivedOrMutedPermissionWatcher::SetRoomPinnedOrArchivedOrMutedPermissionWatcher(
    qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    update();
}

Permission SetRoomPinnedOrArchivedOrMutedPermissionWatcher::decide(qint64 roomId, qint64 userId,
                                                                   Engine *engine)
{
    if (findRoom(engine, roomId).isNull()) {
        qCritical() << roomNotFoundText(roomId);
        return Permission::denied();
    }
    if (findMembership(engine, userId, roomId).isNull()) {
        qCritical() << userToRoomRelationNotFoundText(userId, roomId);
        return Permission::denied();
    }
    return Permission::granted();
}

SetRoomPinnedOrArchivedOrMutedPermissionWatcher *
SetRoomPinnedOrArchivedOrMutedPermissionWatcher::clone(QObject *parent) const
{
    return new SetRoomPinnedOrArchivedOrMutedPermissionWatcher(m_roomId, userId(), engine(),
                                                               parent);
}

Permission SetRoomPinnedOrArchivedOrMutedPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}

void SetRoomPinnedOrArchivedOrMutedPermissionWatcher::onEngineEvent(const EngineEvent &event)
{
    // Deleting the room or the membership must end the grant of a watcher
    // kept alive; every other kind leaves room and memberships as they are.
    if (roomOfEvent(event) == m_roomId)
        update();
}
