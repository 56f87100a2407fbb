#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>

#include <memory>

#include "prime/HostPort.h"

class QSslContext;
class QTcpSocket;

// The server's listening socket. Listens from the end of its constructor;
// a failure to listen ends the process. Every accepted connection is handed
// out through newConnection: a QSslSocket whose server handshake is already
// under way, or a plain QTcpSocket when the certificate is null.
class TcpListener : public QTcpServer
{
    Q_OBJECT
public:
    TcpListener(const HostPort &hostPort, const QSslCertificate &certificate,
                const QSslKey &privateKey, QObject *parent = nullptr);
    ~TcpListener() override;

signals:
    // The socket has no parent: the receiver owns it.
    void newConnection(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_privateKey;
    // Given to every accepted TLS socket; made once, not per connection.
    QSslConfiguration m_sslConfiguration;
    // The context of the first TLS socket, used by every later one.
    std::shared_ptr<QSslContext> m_sslContext;
};
