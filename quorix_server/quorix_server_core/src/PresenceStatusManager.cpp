#include "PresenceStatusManager.h"

#include <QDebug>
#include <QMap>
#include <QTimer>

#include "AdministratorUserIds.h"
#include "IntercomSummaryManager.h"
#include "NetworkMessage.h"
#include "PresenceStatusChangedEvent.h"
#include "QuorixServer.h"
#include "TcpConnection.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"

PresenceStatusManager::PresenceStatusManager(QuorixServer *server)
    : QObject(server)
    , m_server(server)
{
    UserSessionPool *sessions = server->userSessionPool();
    connect(sessions, &UserSessionPool::userSessionCreated, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(sessions, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(sessions, &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(sessions, &UserSessionPool::userSessionIdleStateChanged, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(sessions, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(server->tcpConnectionPool(), &TcpConnectionPool::userSessionIdSet, this,
            &PresenceStatusManager::onUserSessionIdSet);
}

void PresenceStatusManager::setPresenceStatus(qint64 userId, PresenceStatus presenceStatus)
{
    m_chosenPresenceStatuses.insert(userId, presenceStatus);
    scheduleRefreshByUserId(userId);
}

PresenceStatus PresenceStatusManager::finalPresenceStatus(qint64 userId)
{
    auto it = m_finalPresenceStatuses.find(userId);
    if (it == m_finalPresenceStatuses.end()) {
        it = m_finalPresenceStatuses.insert(userId, computeFinalPresenceStatus(userId));
    }
    return it.value();
}

void PresenceStatusManager::onUserSessionIdSet(TcpConnection *connection)
{
    const QByteArray userSessionId = connection->userSessionId();
    UserSession *session
        = m_server->userSessionPool()->findUserSessionByUserSessionId(userSessionId);
    if (!session) {
        // The id itself is a credential; its hash names the session well
        // enough.
        qCritical().noquote()
            << "UserSession not found by userSessionId"
            << client_server_protocol::NetworkMessage::userSessionIdHash(userSessionId).toHex();
        return;
    }
    scheduleRefresh(session);
}

void PresenceStatusManager::scheduleRefresh(UserSession *userSession)
{
    scheduleRefreshByUserId(userSession->userId());
}

void PresenceStatusManager::scheduleRefreshByUserId(qlonglong userId)
{
    // Posted, so that the change that asked for it has been fully handled
    // (a session about to be destroyed is gone by then).
    QTimer::singleShot(0, this, [this, userId] { refreshFinalPresenceStatus(userId); });
}

void PresenceStatusManager::refreshFinalPresenceStatus(qlonglong userId)
{
    const PresenceStatus newStatus = computeFinalPresenceStatus(userId);
    const PresenceStatus oldStatus = m_finalPresenceStatuses.value(userId, PresenceStatus::Offline);
    if (newStatus == oldStatus) {
        return;
    }
    m_finalPresenceStatuses.insert(userId, newStatus);
    const TcpConnectionFinder finder(m_server->tcpConnectionPool(), m_server->userSessionPool(),
                                     m_server->engine());
    finder.connectionsByMutualRoomsAndUsers(userId, m_server->administratorUserIds()->userIds())
        .sendToClient(client_server_protocol::PresenceStatusChangedEvent(
            QMap<qint64, PresenceStatus> {{userId, newStatus}}));
}

PresenceStatus PresenceStatusManager::computeFinalPresenceStatus(qint64 userId) const
{
    const QList<UserSession *> sessions
        = m_server->userSessionPool()->findUserSessionsByUserId(userId);
    if (sessions.isEmpty()) {
        return PresenceStatus::Offline;
    }
    const PresenceStatus chosen = m_chosenPresenceStatuses.value(userId, PresenceStatus::Available);
    if (chosen != PresenceStatus::Available) {
        return chosen;
    }
    if (isEveryUserSessionIsIdleOrNoConnections(sessions)) {
        return PresenceStatus::Away;
    }
    const UserIntercomSummary summary
        = m_server->intercomSummaryManager()->userIntercomSummary(userId);
    if (!summary.peersToReceiveAudioFrom().roomIds().isEmpty()
        || !summary.peersToStreamAudioTo().roomIds().isEmpty()) {
        return PresenceStatus::BusyMeeting;
    }
    return PresenceStatus::Available;
}

bool PresenceStatusManager::isEveryUserSessionIsIdleOrNoConnections(
    const QList<UserSession *> &sessions) const
{
    if (sessions.isEmpty()) {
        qCritical() << "Must never enter here";
        return false;
    }
    const TcpConnectionPool *connections = m_server->tcpConnectionPool();
    for (const UserSession *session : sessions) {
        if (!session->isIdle()
            && !connections->connectionsByUserSessionId(session->userSessionId()).isEmpty()) {
            return false;
        }
    }
    return true;
}
