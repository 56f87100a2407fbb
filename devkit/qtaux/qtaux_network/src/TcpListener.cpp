#include "TcpListener.h"

#include <QDebug>
#include <QHostAddress>
#include <QSslSocket>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "SslSocketLogger.h"
#include "impl/ServerSessionTickets.h"
#include "impl/ServerSslConfiguration.h"
#include "impl/SharedTlsContext.h"
#include "impl/SocketBufferBlocks.h"

namespace {

// Only an address literal is accepted ("[::1]" loses its brackets first): a
// host name, or anything else QHostAddress cannot read, would otherwise
// become a null address and bind every interface.
bool parseListenAddress(const QString &host, QHostAddress *address)
{
    QString text = host;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    return address->setAddress(text);
}

} // namespace

TcpListener::TcpListener(const HostPort &hostPort, const QSslCertificate &certificate,
                         const QSslKey &privateKey, QObject *parent)
    : QTcpServer(parent)
    , m_certificate(certificate)
    , m_privateKey(privateKey)
{
    if (!m_certificate.isNull()) {
        m_sslConfiguration
            = qtaux_network_impl::ServerSslConfiguration::create(m_certificate, m_privateKey);
    }

    const QString endpoint = hostPort.toHostPortString();
    qDebug().noquote() << "Starting listening on " + endpoint + "...";

    QHostAddress address;
    QString errorText;
    if (!parseListenAddress(hostPort.host(), &address))
        errorText = QStringLiteral("The host is not an IP address literal");
    else if (!listen(address, hostPort.port()))
        errorText = errorString();

    if (!errorText.isEmpty()) {
        qCritical().noquote() << "Cannot listen on " + endpoint
                + ". Error from QTcpServer: " + errorText;
        // Nothing can be served without the listener; end at once, without
        // running the teardown of objects that may still be in use.
        std::fflush(nullptr);
        std::_Exit(-1);
    }

    qDebug().noquote() << "Successfully bound to "
            + HostPort(serverAddress().toString(), serverPort()).toHostPortString()
            + ". Waiting for incoming connections.";
}

TcpListener::~TcpListener()
{
    close();
}

void TcpListener::incomingConnection(qintptr socketDescriptor)
{
    QTcpSocket *socket = nullptr;
    QSslSocket *sslSocket = nullptr;
    if (m_certificate.isNull()) {
        socket = new QTcpSocket();
    } else {
        sslSocket = new QSslSocket();
        new SslSocketLogger(sslSocket);
        socket = sslSocket;
    }

    if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
        qCritical() << "Cannot set socket descriptor: " << socketDescriptor << ".";
        // The socket did not take the descriptor over, so it is closed here
        // or it would leak with every such connection.
        ::close(int(socketDescriptor));
        socket->deleteLater();
        return;
    }

    if (sslSocket) {
        sslSocket->setSslConfiguration(m_sslConfiguration);
        qtaux_network_impl::SharedTlsContext::give(sslSocket, m_sslContext);
        qtaux_network_impl::ServerSessionTickets::startWithTicketCount(
            qtaux_network_impl::ServerSessionTickets::kTicketsPerHandshake,
            [sslSocket] { sslSocket->startServerEncryption(); });
        if (!m_sslContext) {
            m_sslContext = qtaux_network_impl::SharedTlsContext::of(sslSocket);
        }
        qtaux_network_impl::SocketBufferBlocks::freeWhenDrained(sslSocket);
    }
    emit newConnection(socket);
}
