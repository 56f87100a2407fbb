#include "RemoteControlAccessKeeper.h"

#include <algorithm>

#include "Engine.h"
#include "EngineEvent.h"
#include "EngineEventType.h"
#include "RemoteControlEnabledEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UserDeletedEngineEvent.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"

using client_server_protocol::RemoteControlEnabledEvent;

namespace {

QList<qint64> sortedWithoutRepeats(QList<qint64> userIds)
{
    std::sort(userIds.begin(), userIds.end());
    userIds.erase(std::unique(userIds.begin(), userIds.end()), userIds.end());
    return userIds;
}

} // namespace

RemoteControlAccessKeeper::RemoteControlAccessKeeper(UserSessionPool *userSessionPool,
                                                     TcpConnectionPool *tcpConnectionPool,
                                                     Engine *engine,
                                                     const QByteArray &userSessionId)
    : m_userSessionPool(userSessionPool)
    , m_tcpConnectionPool(tcpConnectionPool)
    , m_engine(engine)
    , m_userSessionId(userSessionId)
{ }

RemoteControlAccessKeeper::~RemoteControlAccessKeeper() = default;

void RemoteControlAccessKeeper::setRemoteControlEnabled(qint64 roomId, const QList<qint64> &userIds)
{
    const auto entry = m_enabledUserIdsByRoomId.constFind(roomId);
    if (userIds.isEmpty()) {
        if (entry != m_enabledUserIdsByRoomId.constEnd()) {
            const QList<qint64> withdrawn = entry.value();
            m_enabledUserIdsByRoomId.remove(roomId);
            send(roomId, {}, withdrawn);
            updateSessionWatch();
        }
        return;
    }
    const QList<qint64> enabled = sortedWithoutRepeats(userIds);
    if (entry == m_enabledUserIdsByRoomId.constEnd()) {
        m_enabledUserIdsByRoomId.insert(roomId, enabled);
        updateSessionWatch();
        send(roomId, enabled, enabled);
        return;
    }
    if (entry.value() == enabled) {
        return;
    }
    const QList<qint64> previous = entry.value();
    m_enabledUserIdsByRoomId.insert(roomId, enabled);
    send(roomId, enabled, enabled);
    QList<qint64> withdrawn;
    for (const qint64 userId : previous) {
        if (!enabled.contains(userId)) {
            withdrawn.append(userId);
        }
    }
    if (!withdrawn.isEmpty()) {
        send(roomId, {}, withdrawn);
    }
}

void RemoteControlAccessKeeper::onScreenSharingFinished(qint64 roomId)
{
    const auto entry = m_enabledUserIdsByRoomId.constFind(roomId);
    if (entry == m_enabledUserIdsByRoomId.constEnd()) {
        return;
    }
    const QList<qint64> withdrawn = entry.value();
    send(roomId, {}, withdrawn);
    m_enabledUserIdsByRoomId.remove(roomId);
    updateSessionWatch();
}

bool RemoteControlAccessKeeper::hasRemoteControlAccess(qint64 userId, qint64 roomId) const
{
    const auto entry = m_enabledUserIdsByRoomId.constFind(roomId);
    return entry != m_enabledUserIdsByRoomId.constEnd()
        && std::binary_search(entry.value().begin(), entry.value().end(), userId);
}

void RemoteControlAccessKeeper::updateSessionWatch()
{
    // Only a keeper with grants listens to the pool: every session has a
    // keeper, and a login must not wake all of them.
    const bool isWatching = bool(m_userSessionCreatedConnection);
    if (m_enabledUserIdsByRoomId.isEmpty() == !isWatching) {
        return;
    }
    if (isWatching) {
        disconnect(m_userSessionCreatedConnection);
        disconnect(m_userSessionIsAboutToBeDestroyedConnection);
        disconnect(m_engineEventConnection);
        m_userSessionCreatedConnection = {};
        m_userSessionIsAboutToBeDestroyedConnection = {};
        m_engineEventConnection = {};
        return;
    }
    if (!m_userSessionPool) {
        return;
    }
    m_userSessionCreatedConnection
        = connect(m_userSessionPool, &UserSessionPool::userSessionCreated, this,
                  [this](UserSession *userSession) { onUserSessionCreated(userSession); });
    m_userSessionIsAboutToBeDestroyedConnection = connect(
        m_userSessionPool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
        [this](UserSession *userSession) { onUserSessionIsAboutToBeDestroyed(userSession); });
    if (m_engine) {
        m_engineEventConnection
            = connect(m_engine, &Engine::engineEvent, this,
                      [this](const EngineEvent &event) { onEngineEvent(event); });
    }
}

void RemoteControlAccessKeeper::onEngineEvent(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationDeleted: {
        const auto &deleted = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event);
        withdrawUserInRoom(deleted.m_userId, deleted.m_roomId);
        break;
    }
    case EngineEventType::RoomDeleted:
        setRemoteControlEnabled(static_cast<const RoomDeletedEngineEvent &>(event).m_roomId, {});
        break;
    case EngineEventType::UserUpdated: {
        const auto &updated = static_cast<const UserUpdatedEngineEvent &>(event);
        if (updated.m_user.status() != UserStatus::Active) {
            withdrawUser(updated.m_user.userId());
        }
        break;
    }
    case EngineEventType::UserDeleted:
        withdrawUser(static_cast<const UserDeletedEngineEvent &>(event).m_userId);
        break;
    default:
        break;
    }
}

void RemoteControlAccessKeeper::withdrawUserInRoom(qint64 userId, qint64 roomId)
{
    const auto entry = m_enabledUserIdsByRoomId.constFind(roomId);
    if (entry == m_enabledUserIdsByRoomId.constEnd()) {
        return;
    }
    if (userId == allowerUserId()) {
        setRemoteControlEnabled(roomId, {});
        return;
    }
    if (!std::binary_search(entry.value().begin(), entry.value().end(), userId)) {
        return;
    }
    QList<qint64> rest = entry.value();
    rest.removeAll(userId);
    setRemoteControlEnabled(roomId, rest);
}

void RemoteControlAccessKeeper::withdrawUser(qint64 userId)
{
    // A copy: every withdrawal may change the map.
    const QList<qint64> roomIds = m_enabledUserIdsByRoomId.keys();
    for (const qint64 roomId : roomIds) {
        withdrawUserInRoom(userId, roomId);
    }
}

void RemoteControlAccessKeeper::onUserSessionCreated(UserSession *userSession)
{
    if (userSession->userSessionId() == m_userSessionId) {
        return;
    }
    // Later, once the new session is set up and its connection bound.
    QMetaObject::invokeMethod(
        this,
        [this, userSessionId = userSession->userSessionId()] {
            notifyNewUserSession(userSessionId);
        },
        Qt::QueuedConnection);
}

void RemoteControlAccessKeeper::onUserSessionIsAboutToBeDestroyed(UserSession *userSession)
{
    if (userSession->userSessionId() == m_userSessionId) {
        disableAll();
    }
}

void RemoteControlAccessKeeper::notifyNewUserSession(const QByteArray &userSessionId)
{
    if (m_enabledUserIdsByRoomId.isEmpty() || userSessionId == m_userSessionId || !m_userSessionPool
        || !m_tcpConnectionPool) {
        return;
    }
    const UserSession *userSession
        = m_userSessionPool->findUserSessionByUserSessionId(userSessionId);
    if (!userSession) {
        return;
    }
    const qint64 userId = userSession->userId();
    const TcpConnectionFinder finder(m_tcpConnectionPool, m_userSessionPool, m_engine);
    for (auto entry = m_enabledUserIdsByRoomId.constBegin();
         entry != m_enabledUserIdsByRoomId.constEnd(); ++entry) {
        if (std::binary_search(entry.value().begin(), entry.value().end(), userId)) {
            finder.connectionsByUserId(userId).sendToClient(
                RemoteControlEnabledEvent(allowerUserId(), entry.key(), entry.value()));
        }
    }
}

void RemoteControlAccessKeeper::disableAll()
{
    // The pool still lists the ending session, so the events name its user.
    for (auto entry = m_enabledUserIdsByRoomId.constBegin();
         entry != m_enabledUserIdsByRoomId.constEnd(); ++entry) {
        send(entry.key(), {}, entry.value());
    }
    m_enabledUserIdsByRoomId.clear();
    updateSessionWatch();
}

qint64 RemoteControlAccessKeeper::allowerUserId() const
{
    const UserSession *userSession = m_userSessionPool
        ? m_userSessionPool->findUserSessionByUserSessionId(m_userSessionId)
        : nullptr;
    return userSession ? userSession->userId() : -1;
}

void RemoteControlAccessKeeper::send(qint64 roomId, const QList<qint64> &enabledUserIds,
                                     const QList<qint64> &receiverUserIds) const
{
    if (!m_userSessionPool || !m_tcpConnectionPool) {
        return;
    }
    const TcpConnectionFinder finder(m_tcpConnectionPool, m_userSessionPool, m_engine);
    finder.connectionsByUserIds(receiverUserIds)
        .sendToClient(RemoteControlEnabledEvent(allowerUserId(), roomId, enabledUserIds));
}
