#include "UserSessionPool.h"

#include <QDateTime>
#include <QSet>

#include <memory>

#include "Engine.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserSession.h"

UserSessionPool::UserSessionPool(const QuorixServerOptions &options, Engine *engine,
                                 TcpConnectionPool *tcpConnectionPool, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_engine(engine)
    , m_tcpConnectionPool(tcpConnectionPool)
{
    connect(m_tcpConnectionPool, &TcpConnectionPool::connectionIsAboutToBeDestroyed, this,
            &UserSessionPool::onConnectionIsAboutToBeDestroyed);
}

UserSessionPool::~UserSessionPool()
{
    emit isAboutToBeDestroyed();
    // From here on no session's end reaches anybody: listeners would delete
    // the snapshots that must outlive the process, and the connections the
    // sessions close must not call back into a pool being torn down.
    if (m_tcpConnectionPool) {
        disconnect(m_tcpConnectionPool, nullptr, this, nullptr);
    }
    blockSignals(true);
    const QList<UserSession *> sessions = m_userSessionsByUserSessionId.values();
    for (UserSession *session : sessions) {
        disconnect(session, nullptr, this, nullptr);
    }
    m_userSessionsByUserSessionId.clear();
    m_userSessionsByUserSessionIdHash.clear();
    m_userSessionsByUserId.clear();
    m_userSessionsWithClientDeviceTokenByUserId.clear();
    m_userSessionGeneration = newUserSessionGeneration();
    for (UserSession *session : sessions) {
        std::unique_ptr<UserSession> doomed(session);
    }
}

UserSession *UserSessionPool::createUserSession(qint64 userId, const QByteArray &userSessionId,
                                                ClientType clientType,
                                                const QString &clientDeviceToken,
                                                const QString &voIpDeviceToken,
                                                const QByteArray &pushNotificationEncryptionKey,
                                                bool isClientSignedByProductionCertificate,
                                                qint64 lastActivityUtcMillis)
{
    if (lastActivityUtcMillis < 0) {
        lastActivityUtcMillis = QDateTime::currentMSecsSinceEpoch();
    }
    auto *session
        = new UserSession(userId, userSessionId, clientType, clientDeviceToken, voIpDeviceToken,
                          pushNotificationEncryptionKey, isClientSignedByProductionCertificate,
                          m_options, m_engine, m_tcpConnectionPool, lastActivityUtcMillis, this);
    addUserSession(session);
    return session;
}

void UserSessionPool::addUserSession(UserSession *userSession)
{
    m_userSessionsByUserSessionId.insert(userSession->userSessionId(), userSession);
    m_userSessionsByUserSessionIdHash.insert(userSession->userSessionIdHash(), userSession);
    m_userSessionsByUserId.insert(userSession->userId(), userSession);
    if (!userSession->clientDeviceToken().isEmpty()) {
        m_userSessionsWithClientDeviceTokenByUserId.insert(userSession->userId(), userSession);
    }
    m_userSessionGeneration = newUserSessionGeneration();

    connect(userSession, &UserSession::isAboutToBeDestroyed, this,
            &UserSessionPool::onUserSessionIsAboutToBeDestroyed);
    connect(userSession, &UserSession::idleStateChanged, this,
            &UserSessionPool::onUserSessionIdleStateChanged);
    connect(userSession, &UserSession::userIntercomSummaryChanged, this,
            &UserSessionPool::onUserSessionUserIntercomSummaryChanged);
    connect(userSession, &UserSession::userSessionSettingsChanged, this,
            &UserSessionPool::userSessionClientSettingsChanged);
    connect(userSession, &UserSession::udpCryptKeyChanged, this,
            &UserSessionPool::userSessionUdpCryptKeyChanged);
    connect(userSession, &UserSession::clientDeviceTokenChanged, this,
            &UserSessionPool::userSessionClientDeviceTokenChanged);
    connect(userSession, &UserSession::voIpDeviceTokenChanged, this,
            &UserSessionPool::userSessionVoIpDeviceTokenChanged);
    connect(userSession, &UserSession::pushNotificationEncryptionKeyChanged, this,
            &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged);
    emit userSessionCreated(userSession);
}

UserSession *UserSessionPool::findUserSessionByUserSessionId(const QByteArray &userSessionId) const
{
    return m_userSessionsByUserSessionId.value(userSessionId, nullptr);
}

UserSession *
UserSessionPool::findUserSessionByUserSessionIdHash(const QByteArray &userSessionIdHash) const
{
    return m_userSessionsByUserSessionIdHash.value(userSessionIdHash, nullptr);
}

QList<UserSession *> UserSessionPool::findUserSessionsByUserId(qint64 userId) const
{
    return m_userSessionsByUserId.values(userId);
}

QList<UserSession *> UserSessionPool::findUserSessionsByUserIds(const QList<qint64> &userIds) const
{
    QList<UserSession *> result;
    for (qint64 userId : userIds) {
        result.append(findUserSessionsByUserId(userId));
    }
    return result;
}

QList<UserSession *> UserSessionPool::findUserSessionsByRoomIds(const QList<qint64> &roomIds) const
{
    if (roomIds.size() == 1) {
        // One room names each member once, and the sessions of different
        // users differ: nothing to weed out.
        return sessionsOfRoom(m_userSessionsByUserId, roomIds.first());
    }
    QList<UserSession *> result;
    QSet<UserSession *> seen;
    for (qint64 roomId : roomIds) {
        for (qint64 userId : m_engine->userEngine()->userIdsByRoomId(roomId)) {
            for (auto it = m_userSessionsByUserId.constFind(userId);
                 it != m_userSessionsByUserId.cend() && it.key() == userId; ++it) {
                if (!seen.contains(it.value())) {
                    seen.insert(it.value());
                    result.append(it.value());
                }
            }
        }
    }
    return result;
}

QList<UserSession *>
UserSessionPool::findUserSessionsWithClientDeviceTokenByRoomId(qint64 roomId) const
{
    // Most servers have far fewer phones online than members in a room, often
    // none: then a new message costs no look at its room's members.
    if (m_userSessionsWithClientDeviceTokenByUserId.isEmpty()) {
        return QList<UserSession *>();
    }
    return sessionsOfRoom(m_userSessionsWithClientDeviceTokenByUserId, roomId);
}

QList<UserSession *>
UserSessionPool::sessionsOfRoom(const QMultiHash<qint64, UserSession *> &sessionsByUserId,
                                qint64 roomId) const
{
    QList<UserSession *> result;
    for (qint64 userId : m_engine->userEngine()->userIdsByRoomId(roomId)) {
        for (auto it = sessionsByUserId.constFind(userId);
             it != sessionsByUserId.cend() && it.key() == userId; ++it) {
            result.append(it.value());
        }
    }
    return result;
}

QList<UserSession *> UserSessionPool::allUserSessions() const
{
    return m_userSessionsByUserSessionId.values();
}

bool UserSessionPool::containsUserSession(const QByteArray &userSessionId) const
{
    return m_userSessionsByUserSessionId.contains(userSessionId);
}

QList<QByteArray> UserSessionPool::allUserSessionIds() const
{
    return m_userSessionsByUserSessionId.keys();
}

QList<QByteArray> UserSessionPool::findUserSessionIdsByUserId(qint64 userId) const
{
    QList<QByteArray> ids;
    for (auto it = m_userSessionsByUserId.constFind(userId);
         it != m_userSessionsByUserId.cend() && it.key() == userId; ++it) {
        ids.append(it.value()->userSessionId());
    }
    return ids;
}

void UserSessionPool::onUserSessionIsAboutToBeDestroyed(UserSession *userSession)
{
    emit userSessionIsAboutToBeDestroyed(userSession);
    m_userSessionsByUserSessionId.remove(userSession->userSessionId());
    m_userSessionsByUserSessionIdHash.remove(userSession->userSessionIdHash());
    m_userSessionsByUserId.remove(userSession->userId(), userSession);
    m_userSessionsWithClientDeviceTokenByUserId.remove(userSession->userId(), userSession);
    m_userSessionGeneration = newUserSessionGeneration();
}

void UserSessionPool::onUserSessionIdleStateChanged()
{
    if (auto *session = qobject_cast<UserSession *>(sender())) {
        emit userSessionIdleStateChanged(session);
    }
}

void UserSessionPool::onUserSessionUserIntercomSummaryChanged()
{
    if (auto *session = qobject_cast<UserSession *>(sender())) {
        emit userSessionUserIntercomSummaryChanged(session);
    }
}

void UserSessionPool::onConnectionIsAboutToBeDestroyed(TcpConnection *connection)
{
    const QByteArray userSessionId = connection->userSessionId();
    if (userSessionId.isEmpty()) {
        return;
    }
    if (m_tcpConnectionPool->connectionsByUserSessionId(userSessionId).size() != 1) {
        return;
    }
    UserSession *session = findUserSessionByUserSessionId(userSessionId);
    if (!session) {
        return;
    }
    emit lastConnectionForUserSessionIsAboutToBeDestroyed(session);
    session->onLastTcpConnectionForThisSessionIsAboutToBeDestroyed();
}
