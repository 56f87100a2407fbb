#include "UserSessionInfoWatcher.h"

#include <QTimer>

#include "QuorixServer.h"
#include "TcpConnection.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionCreatedEvent.h"
#include "UserSessionDeletedEvent.h"
#include "UserSessionInfoUpdatedEvent.h"
#include "UserSessionPool.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::UserSessionCreatedEvent;
using client_server_protocol::UserSessionDeletedEvent;
using client_server_protocol::UserSessionInfoUpdatedEvent;

UserSessionInfoWatcher::UserSessionInfoWatcher(QuorixServer *server)
    : QObject(server)
    , m_server(server)
{
    UserSessionPool *sessions = server->userSessionPool();
    connect(sessions, &UserSessionPool::userSessionCreated, this, [this](UserSession *session) {
        QTimer::singleShot(0, this, [this, id = session->userSessionId()] {
            sendAboutLiveSession<UserSessionCreatedEvent>(id);
        });
    });
    connect(server->tcpConnectionPool(), &TcpConnectionPool::userSessionIdSet, this,
            [this](TcpConnection *connection) {
                QTimer::singleShot(0, this, [this, id = connection->userSessionId()] {
                    sendAboutLiveSession<UserSessionInfoUpdatedEvent>(id);
                });
            });
    connect(sessions, &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed, this,
            [this](UserSession *session) {
                QTimer::singleShot(0, this, [this, id = session->userSessionId()] {
                    sendAboutLiveSession<UserSessionInfoUpdatedEvent>(id);
                });
            });
    // The session is gone by the time the work runs: what the event needs is
    // taken now.
    connect(sessions, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            [this](UserSession *session) {
                QTimer::singleShot(
                    0, this,
                    [this, userId = session->userId(), hash = session->userSessionIdHash()] {
                        sendToUser(userId, UserSessionDeletedEvent(hash));
                    });
            });
}

template<typename Event>
void UserSessionInfoWatcher::sendAboutLiveSession(const QByteArray &userSessionId) const
{
    const UserSession *session
        = m_server->userSessionPool()->findUserSessionByUserSessionId(userSessionId);
    if (!session) {
        return;
    }
    sendToUser(session->userId(), Event(session->toUserSessionInfo()));
}

void UserSessionInfoWatcher::sendToUser(qint64 userId, const NetworkMessage &message) const
{
    const TcpConnectionFinder finder(m_server->tcpConnectionPool(), m_server->userSessionPool(),
                                     m_server->engine());
    finder.connectionsByUserId(userId).sendToClient(message);
}
