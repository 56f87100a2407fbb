#include "DataSyncRequiredEventSender.h"

#include <QTimer>

#include "DataSyncRequiredEvent.h"
#include "EngineEventHandler.h"
#include "QuorixServer.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UserSessionPool.h"

DataSyncRequiredEventSender::DataSyncRequiredEventSender(QuorixServer *server,
                                                         EngineEventHandler *parent)
    : QObject(parent)
    , m_server(server)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &DataSyncRequiredEventSender::onService);
}

void DataSyncRequiredEventSender::schedule(const QList<qint64> &userIds)
{
    for (const qint64 userId : userIds) {
        m_pendingUserIds.insert(userId);
    }
    if (!m_pendingUserIds.isEmpty()) {
        m_timer->start(kDelayMillis);
    }
}

void DataSyncRequiredEventSender::onService()
{
    const client_server_protocol::DataSyncRequiredEvent event;
    const TcpConnectionFinder finder(m_server->tcpConnectionPool(), m_server->userSessionPool(),
                                     m_server->engine());
    for (const qint64 userId : std::as_const(m_pendingUserIds)) {
        finder.connectionsByUserId(userId).sendToClient(event);
    }
    m_pendingUserIds.clear();
}
