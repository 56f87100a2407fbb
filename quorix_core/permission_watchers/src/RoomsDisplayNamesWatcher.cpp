#include "RoomsDisplayNamesWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "EngineEvent.h"
#include "Room.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomEngine.h"
#include "RoomUpdatedEngineEvent.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "UserUpdatedEngineEvent.h"

#include <QDebug>
#include <QStringList>

namespace {

QString roomIdText(qint64 roomId)
{
    return QString::number(roomId);
}

bool isNamedPublicRoom(const Room &room)
{
    return room.roomType() == RoomType::Public && !room.roomName().isEmpty();
}

const QString &instanceObjectName()
{
    static const QString name = QStringLiteral("RoomsDisplayNamesWatcher::instance");
    return name;
}

} // namespace

RoomsDisplayNamesWatcher::RoomsDisplayNamesWatcher(Engine *engine)
    : QObject(engine)
    , m_engine(engine)
{
    setObjectName(instanceObjectName());
    connect(m_engine, &Engine::engineEvent, this, &RoomsDisplayNamesWatcher::onEngineEvent);
    // Rolled-back writes may have been announced already; what was computed
    // from them cannot be told apart from the rest.
    connect(m_engine, &Engine::writesDiscarded, this, &RoomsDisplayNamesWatcher::dropAll);
}

RoomsDisplayNamesWatcher *RoomsDisplayNamesWatcher::instance(Engine *engine)
{
    if (auto *watcher = engine->findChild<RoomsDisplayNamesWatcher *>(instanceObjectName(),
                                                                      Qt::FindDirectChildrenOnly))
        return watcher;
    return new RoomsDisplayNamesWatcher(engine);
}

QString RoomsDisplayNamesWatcher::roomDisplayName(qint64 roomId, qint64 myUserId)
{
    QString name = cachedName(roomId, myUserId);
    if (!name.isNull())
        return name;
    const Room room = m_engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        // Not kept: nothing would ever refresh it once the id is taken again.
        qCritical() << roomNotFoundText(roomId);
        return roomIdText(roomId);
    }
    name = displayNameInRoom(room, myUserId, m_engine);
    storeName(roomId, myUserId, name);
    return name;
}

QString RoomsDisplayNamesWatcher::computeRoomDisplayName(qint64 roomId, qint64 userId,
                                                         Engine *engine)
{
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical() << roomNotFoundText(roomId);
        return roomIdText(roomId);
    }
    return displayNameInRoom(room, userId, engine);
}

QString RoomsDisplayNamesWatcher::displayNameInRoom(const Room &room, qint64 userId, Engine *engine)
{
    if (isNamedPublicRoom(room))
        return room.roomName();
    return displayNameFromUsers(room, engine->userEngine()->selectUsersByRoomId(room.roomId()),
                                userId);
}

QString RoomsDisplayNamesWatcher::displayNameFromUsers(const Room &room, const UserList &users,
                                                       qint64 userId)
{
    if (isNamedPublicRoom(room))
        return room.roomName();
    // A private room is named after the others; an unnamed public room after
    // everyone, the viewer included.
    const bool skipViewer = room.roomType() == RoomType::Private;
    QStringList names;
    names.reserve(users.size());
    for (const User &user : users) {
        if (skipViewer && user.userId() == userId)
            continue;
        names.append(user.displayName());
    }
    const QString joined = names.join(QStringLiteral(", "));
    return joined.isEmpty() ? roomIdText(room.roomId()) : joined;
}

void RoomsDisplayNamesWatcher::updateRoomDisplayNames(qint64 roomId)
{
    const auto roomNames = m_roomDisplayNames.constFind(roomId);
    if (roomNames == m_roomDisplayNames.constEnd())
        return;
    // Only names somebody asked for are computed again.
    QList<qint64> viewerIds;
    for (qint64 memberId : m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId)) {
        if (roomNames->contains(memberId))
            viewerIds.append(memberId);
    }
    if (viewerIds.isEmpty())
        return;
    const Room room = m_engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical() << roomNotFoundText(roomId);
        return;
    }
    // One read of the members for all viewers; and a public room's name is
    // the same for every viewer, so it is built once.
    const bool sameForEveryone = room.roomType() == RoomType::Public;
    const UserList users = isNamedPublicRoom(room)
        ? UserList()
        : m_engine->userEngine()->selectUsersByRoomId(roomId);
    QString sharedName;
    if (sameForEveryone)
        sharedName = displayNameFromUsers(room, users, 0);

    QHash<qint64, QString> &names = m_roomDisplayNames[roomId];
    // After the first refresh the viewers of a public room hold one shared
    // text; comparing it once per distinct text keeps the refresh linear in
    // the members. The copy keeps the compared text's buffer alive, so that
    // its address cannot be taken by another text meanwhile.
    QString comparedText;
    bool comparedTextIsCurrent = false;
    QList<qint64> changedViewerIds;
    for (qint64 viewerId : viewerIds) {
        QString &cached = names[viewerId];
        if (sameForEveryone) {
            const bool seen = !comparedText.isNull() && cached.size() == comparedText.size()
                && cached.constData() == comparedText.constData();
            if (!seen) {
                comparedText = cached;
                comparedTextIsCurrent = cached == sharedName;
            }
            if (comparedTextIsCurrent)
                continue;
            cached = sharedName;
        } else {
            QString name = displayNameFromUsers(room, users, viewerId);
            if (name == cached)
                continue;
            cached = std::move(name);
        }
        changedViewerIds.append(viewerId);
    }
    for (auto it = changedViewerIds.crbegin(); it != changedViewerIds.crend(); ++it)
        emit roomDisplayNameChanged(roomId, *it);
}

void RoomsDisplayNamesWatcher::onEngineEvent(const EngineEvent &engineEvent)
{
    switch (engineEvent.type().value()) {
    case EngineEventType::UserUpdated: {
        const auto &event = static_cast<const UserUpdatedEngineEvent &>(engineEvent);
        const QList<qint64> roomIds
            = m_engine->userToRoomRelationEngine()->roomIdsByUserId(event.m_user.userId());
        for (qint64 roomId : roomIds)
            updateRoomDisplayNames(roomId);
        break;
    }
    case EngineEventType::RoomUpdated:
        updateRoomDisplayNames(static_cast<const RoomUpdatedEngineEvent &>(engineEvent).m_roomId);
        break;
    case EngineEventType::RoomDeleted:
        dropRoom(static_cast<const RoomDeletedEngineEvent &>(engineEvent).m_roomId);
        break;
    // Members name the room unless it is a named public one.
    case EngineEventType::UserToRoomRelationCreated:
        updateRoomDisplayNames(
            static_cast<const UserToRoomRelationCreatedEngineEvent &>(engineEvent).m_roomId);
        break;
    case EngineEventType::UserToRoomRelationDeleted:
        updateRoomDisplayNames(
            static_cast<const UserToRoomRelationDeletedEngineEvent &>(engineEvent).m_roomId);
        break;
    default:
        break;
    }
}

QString RoomsDisplayNamesWatcher::cachedName(qint64 roomId, qint64 userId) const
{
    const auto roomNames = m_roomDisplayNames.constFind(roomId);
    if (roomNames == m_roomDisplayNames.constEnd())
        return QString();
    return roomNames->value(userId);
}

void RoomsDisplayNamesWatcher::storeName(qint64 roomId, qint64 userId, const QString &name)
{
    m_roomDisplayNames[roomId].insert(userId, name);
}

void RoomsDisplayNamesWatcher::dropRoom(qint64 roomId)
{
    m_roomDisplayNames.remove(roomId);
}

void RoomsDisplayNamesWatcher::dropAll()
{
    m_roomDisplayNames.clear();
}
