#include "QuorixServer.h"

#include <QDateTime>
#include <QPointer>
#include <QSharedPointer>
#include <QTcpSocket>

#include "AdministratorUserIds.h"
#include "AttachmentFileStorage.h"
#include "CallManager.h"
#include "CanUsersChangePasswordChangeWatcher.h"
#include "DirectoryServerSynchronizer.h"
#include "EngineEventHandler.h"
#include "IntercomSummaryManager.h"
#include "PresenceStatusManager.h"
#include "PushNotificationSender.h"
#include "QuorixServerHealthProbe.h"
#include "SslCertificateManager.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TcpSocketReceiver.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UdpDatagramProcessor.h"
#include "UdpDatagramProcessorHandler.h"
#include "UserSession.h"
#include "UserSessionInfoWatcher.h"
#include "UserSessionPool.h"
#include "UserSessionPreserver.h"
#include "UsersIntercomPermissionsChangeWatcher.h"
#include "prime/CommitGate.h"

using client_server_protocol::NetworkMessage;

QuorixServer::QuorixServer(const QuorixServerOptions &options, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_startTimeUtcMillis(QDateTime::currentMSecsSinceEpoch())
    , m_engine(engine)
    , m_tcpConnectionPool(new TcpConnectionPool(this))
    , m_userSessionPool(new UserSessionPool(m_options, engine, m_tcpConnectionPool, this))
    , m_presenceStatusManager(new PresenceStatusManager(this))
    , m_intercomSummaryManager(new IntercomSummaryManager(this))
    , m_callManager(new CallManager(this))
    , m_pushNotificationSender(PushNotificationSender::create(engine, this))
    , m_healthProbe(new QuorixServerHealthProbe(engine, m_options.attachmentsDirPath(), this))
    , m_sslCertificateManager(new SslCertificateManager(engine, this))
    // Made before the engine-event handler: it has seen a user's change of
    // role by the time the handler and the presence manager ask.
    , m_administratorUserIds(new AdministratorUserIds(engine, this))
{
    // Messages cross to the socket threads in shared pointers, so that one
    // whose connection or worker has gone is still freed.
    static const int kSharedNetworkMessageType
        = qRegisterMetaType<QSharedPointer<NetworkMessage>>("QSharedPointer<NetworkMessage>");
    Q_UNUSED(kSharedNetworkMessageType);

    new UserSessionInfoWatcher(this);
    new UserSessionPreserver(m_options, engine, m_userSessionPool, this);
    new EngineEventHandler(this);
    new UsersIntercomPermissionsChangeWatcher(this);
    new CanUsersChangePasswordChangeWatcher(this);
    m_udpDatagramProcessor = new UdpDatagramProcessor(this);
    m_udpDatagramProcessorHandler = new UdpDatagramProcessorHandler(m_udpDatagramProcessor, this);
    // The file store listens to the engine from the start, so files of
    // attachments deleted before any attachment request still go.
    AttachmentFileStorage::create(m_options.attachmentsDirPath(), engine, m_tcpConnectionPool,
                                  m_userSessionPool, this);
    new DirectoryServerSynchronizer(engine, this);

    connect(m_tcpConnectionPool, &TcpConnectionPool::networkMessage, this,
            &QuorixServer::onNetworkMessage);
    connect(m_userSessionPool, &UserSessionPool::userSessionUdpCryptKeyChanged, this,
            &QuorixServer::onUserSessionUdpCryptKeyChanged);
    connect(m_sslCertificateManager, &SslCertificateManager::changed, this, &QuorixServer::restart);
}

QuorixServer::~QuorixServer()
{
    // The sessions end first, while the connections they close and the engine
    // their preserver writes to are still there; then the connections end.
    // Nothing of the core runs after this, so the engine's owner may close
    // the storage next.
    delete m_userSessionPool;
    m_userSessionPool = nullptr;
    delete m_tcpConnectionPool;
    m_tcpConnectionPool = nullptr;
}

void QuorixServer::restart()
{
    // Accepted connections and their sessions stay; only the listening
    // socket is replaced. A listener that cannot listen ends the process:
    // what was written before (a new certificate) is committed first.
    CommitGate::instance()->requestCommit();
    delete m_tcpListener;
    const SslCertificate &certificate = m_sslCertificateManager->sslCertificate();
    m_tcpListener = new TcpListener(m_options.listenHostPort(), certificate.certificate(),
                                    certificate.privateKey(), this);
    connect(m_tcpListener, &TcpListener::newConnection, this, &QuorixServer::onNewConnection);
    // Audio goes to the port number clients connect to; a listener on port
    // 0 got its number from the system.
    const bool isListening = m_tcpListener->isListening();
    const quint16 udpPort
        = isListening ? m_tcpListener->serverPort() : m_options.listenHostPort().port();
    const QHostAddress udpAddress = isListening ? m_tcpListener->serverAddress()
                                                : QHostAddress(m_options.listenHostPort().host());
    m_udpDatagramProcessor->restartUdpListener(udpAddress, udpPort);
}

void QuorixServer::onNewConnection(QTcpSocket *tcpSocket)
{
    new TcpSocketReceiver(tcpSocket, m_tcpConnectionPool,
                          [server = QPointer<QuorixServer>(this)](QTcpSocket *socket) {
                              if (server) {
                                  emit server->httpRequest(socket);
                              } else {
                                  delete socket;
                              }
                          });
}

void QuorixServer::onNetworkMessage(const NetworkMessage &message, TcpConnection *connection)
{
    emit networkMessage(message, connection);
}

void QuorixServer::onUserSessionUdpCryptKeyChanged(UserSession *session)
{
    const TcpConnectionList connections
        = m_tcpConnectionPool->connectionsByUserSessionId(session->userSessionId());
    if (connections.isEmpty()) {
        return;
    }
    connections.first()->sendToClient(
        client_server_protocol::UdpCryptKeyChangedEvent(session->udpCryptKey()));
}
