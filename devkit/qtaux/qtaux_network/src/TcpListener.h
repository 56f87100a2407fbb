#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>

#include <memory>

#include "prime/HostPort.h"

class QSslContext;
class QTcpSocket;
class QTimer;

// The server's listening socket. Listens from the end of its constructor;
// a failure to listen ends the process. Every accepted connection is handed
// out through newConnection: a QSslSocket whose server handshake is already
// under way, or a plain QTcpSocket when the certificate is null. TLS clients
// are taken one per pass of the event loop.
//
// Accepting stops while descriptors run short, before the last few are
// taken: the database, its journal, attachment and log files, directory and
// mail connections need them to serve the clients already there. Waiting
// clients stay in the system's queue until descriptors are free again.
class TcpListener : public QTcpServer
{
    Q_OBJECT
public:
    static constexpr int kReservedDescriptors = 64;
    // How often a paused listener looks for free descriptors.
    static constexpr int kResumeCheckMillis = 250;

    TcpListener(const HostPort &hostPort, const QSslCertificate &certificate,
                const QSslKey &privateKey, QObject *parent = nullptr);
    ~TcpListener() override;

signals:
    // The socket has no parent: the receiver owns it.
    void newConnection(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void onAcceptError(QAbstractSocket::SocketError error);
    void pauseForDescriptors(int lowestFree);
    void resumeWhenDescriptorsAreFree();
    void takeNextClientInALaterPass();
    static bool isInReserve(int descriptor);

    QTimer *m_resumeTimer;
    int m_maxPendingConnections;
    QSslCertificate m_certificate;
    QSslKey m_privateKey;
    // Given to every accepted TLS socket; made once, not per connection.
    QSslConfiguration m_sslConfiguration;
    // The context of the first TLS socket, used by every later one.
    std::shared_ptr<QSslContext> m_sslContext;
};
