#pragma once

#include <QObject>

#include "NetworkMessage.h"
#include "QuorixServerOptions.h"

class AdministratorUserIds;
class CallManager;
class Engine;
class IntercomSummaryManager;
class PresenceStatusManager;
class PushNotificationSender;
class QTcpSocket;
class QuorixServerHealthProbe;
class SslCertificateManager;
class TcpConnection;
class TcpConnectionPool;
class TcpListener;
class UdpDatagramProcessor;
class UdpDatagramProcessorHandler;
class UserSession;
class UserSessionPool;

// The server core as one object: it owns the listener of the listen port and
// every component of the core, turns each accepted socket into an HTTP
// request or a client connection, and announces every decoded client message.
// Components reach their siblings through its accessors.
class QuorixServer : public QObject
{
    Q_OBJECT

public:
    QuorixServer(const QuorixServerOptions &options, Engine *engine, QObject *parent);
    ~QuorixServer() override;

    const QuorixServerOptions &options() const { return m_options; }
    qint64 startTimeUtcMillis() const { return m_startTimeUtcMillis; }
    Engine *engine() const { return m_engine; }
    TcpConnectionPool *tcpConnectionPool() const { return m_tcpConnectionPool; }
    UserSessionPool *userSessionPool() const { return m_userSessionPool; }
    PresenceStatusManager *presenceStatusManager() const { return m_presenceStatusManager; }
    IntercomSummaryManager *intercomSummaryManager() const { return m_intercomSummaryManager; }
    CallManager *callManager() const { return m_callManager; }
    UdpDatagramProcessor *udpDatagramProcessor() const { return m_udpDatagramProcessor; }
    UdpDatagramProcessorHandler *udpDatagramProcessorHandler() const
    {
        return m_udpDatagramProcessorHandler;
    }
    PushNotificationSender *pushNotificationSender() const { return m_pushNotificationSender; }
    QuorixServerHealthProbe *healthProbe() const { return m_healthProbe; }
    SslCertificateManager *sslCertificateManager() const { return m_sslCertificateManager; }
    AdministratorUserIds *administratorUserIds() const { return m_administratorUserIds; }
    // The current listener; null before the first restart.
    TcpListener *tcpListener() const { return m_tcpListener; }

signals:
    void networkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                        TcpConnection *connection);
    // The receiver takes over the socket.
    void httpRequest(QTcpSocket *tcpSocket);

public slots:
    void restart();
    void onNewConnection(QTcpSocket *tcpSocket);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message,
                          TcpConnection *connection);
    void onUserSessionUdpCryptKeyChanged(UserSession *session);

private:
    QuorixServerOptions m_options;
    qint64 m_startTimeUtcMillis;
    Engine *m_engine;
    TcpConnectionPool *m_tcpConnectionPool;
    UserSessionPool *m_userSessionPool;
    PresenceStatusManager *m_presenceStatusManager;
    IntercomSummaryManager *m_intercomSummaryManager;
    UdpDatagramProcessor *m_udpDatagramProcessor = nullptr;
    UdpDatagramProcessorHandler *m_udpDatagramProcessorHandler = nullptr;
    TcpListener *m_tcpListener = nullptr;
    CallManager *m_callManager;
    PushNotificationSender *m_pushNotificationSender;
    QuorixServerHealthProbe *m_healthProbe;
    SslCertificateManager *m_sslCertificateManager;
    AdministratorUserIds *m_administratorUserIds;
};
