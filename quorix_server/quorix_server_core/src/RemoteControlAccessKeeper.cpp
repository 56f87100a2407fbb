#include "RemoteControlAccessKeeper.h"

#include <algorithm>

#include "RemoteControlEnabledEvent.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"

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
        m_userSessionCreatedConnection = {};
        m_userSessionIsAboutToBeDestroyedConnection = {};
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
