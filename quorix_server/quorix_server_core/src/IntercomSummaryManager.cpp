#include "IntercomSummaryManager.h"

#include "QuorixServer.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "UserIntercomSummaryUpdatedEvent.h"
#include "UserSession.h"
#include "UserSessionPool.h"

IntercomSummaryManager::IntercomSummaryManager(QuorixServer *server)
    : QObject(server)
    , m_server(server)
{
    UserSessionPool *sessions = server->userSessionPool();
    connect(sessions, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            &IntercomSummaryManager::onUserSessionIsAboutToBeDestroyed);
    connect(sessions, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
            &IntercomSummaryManager::onUserSessionUserIntercomSummaryChanged);
}

UserIntercomSummary IntercomSummaryManager::userIntercomSummary(qint64 userId) const
{
    QList<qint64> receiveAudio;
    QList<qint64> streamAudio;
    QList<qint64> receiveCamera;
    QList<qint64> streamCamera;
    for (const UserSession *session :
         m_server->userSessionPool()->findUserSessionsByUserId(userId)) {
        const UserIntercomSummary &summary = session->userIntercomSummary();
        receiveAudio += summary.peersToReceiveAudioFrom().roomIds();
        streamAudio += summary.peersToStreamAudioTo().roomIds();
        receiveCamera += summary.peersToReceiveCameraFrom().roomIds();
        streamCamera += summary.peersToStreamCameraTo().roomIds();
    }
    // The peer sets sort and drop repeats themselves.
    return UserIntercomSummary(userId, receiveAudio, streamAudio, receiveCamera, streamCamera);
}

void IntercomSummaryManager::onUserSessionIsAboutToBeDestroyed(UserSession *userSession)
{
    // The session is still in the pool here, so the announcement that this
    // may cause already leaves its rooms out.
    userSession->setUserIntercomSummary(UserIntercomSummary(userSession->userId(), {}, {}, {}, {}));
}

void IntercomSummaryManager::onUserSessionUserIntercomSummaryChanged(UserSession *userSession)
{
    const qint64 userId = userSession->userId();
    const TcpConnectionFinder finder(m_server->tcpConnectionPool(), m_server->userSessionPool(),
                                     m_server->engine());
    // Sent on every change of a session's summary, even when the merged one
    // stays the same.
    finder.connectionsByMutualRooms(userId).sendToClient(
        client_server_protocol::UserIntercomSummaryUpdatedEvent(userIntercomSummary(userId)));
}
