#include "TcpListener.h"

#include <QDebug>
#include <QHostAddress>
#include <QSslSocket>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

#include "DescriptorLimit.h"
#include "SslSocketLogger.h"
#include "impl/ServerSslConfiguration.h"
#include "impl/ServerTlsSessionSetup.h"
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
    , m_resumeTimer(new QTimer(this))
    , m_maxPendingConnections(maxPendingConnections())
    , m_certificate(certificate)
    , m_privateKey(privateKey)
{
    m_resumeTimer->setInterval(kResumeCheckMillis);
    connect(m_resumeTimer, &QTimer::timeout, this, &TcpListener::resumeWhenDescriptorsAreFree);
    connect(this, &QTcpServer::acceptError, this, &TcpListener::onAcceptError);

    if (!m_certificate.isNull()) {
        m_sslConfiguration
            = qtaux_network_impl::ServerSslConfiguration::create(m_certificate, m_privateKey);
    }

    const QString endpoint = hostPort.toHostPortString();
    qDebug().noquote() << "Starting listening on " + endpoint + "...";

    // Clients wait in the system's queue while the listener takes them one
    // by one (see takeNextClientInALaterPass): room for a crowd of them
    // connecting at once, as far as the system allows.
    setListenBacklogSize(SOMAXCONN);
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

bool TcpListener::isInReserve(int descriptor)
{
    // Descriptors are handed out lowest first: every one below this number
    // is taken.
    return descriptor >= DescriptorLimit::softLimit() - kReservedDescriptors;
}

void TcpListener::onAcceptError(QAbstractSocket::SocketError error)
{
    // The listener has stopped its notifier already; without a check of its
    // own it would never accept again.
    if (error == QAbstractSocket::SocketResourceError) {
        pauseForDescriptors(DescriptorLimit::lowestFree());
        return;
    }
    // A client that left before it was accepted, and the like: the next
    // one is taken a moment later, without a busy loop if it persists.
    qDebug().noquote() << "Cannot accept a connection: " + errorString();
    QTimer::singleShot(kResumeCheckMillis, this, [this] {
        if (!m_resumeTimer->isActive()) {
            resumeAccepting();
        }
    });
}

void TcpListener::pauseForDescriptors(int lowestFree)
{
    // No more accepting in the pass under way either: the listener goes on
    // accepting from its queue for as long as it may hold pending
    // connections.
    setMaxPendingConnections(0);
    pauseAccepting();
    if (m_resumeTimer->isActive()) {
        return;
    }
    qWarning() << "Not accepting connections:"
               << (lowestFree < 0 ? DescriptorLimit::softLimit() : lowestFree) << "of"
               << DescriptorLimit::softLimit() << "descriptors are in use, and"
               << kReservedDescriptors << "are kept for the server's own files.";
    m_resumeTimer->start();
}

void TcpListener::resumeWhenDescriptorsAreFree()
{
    const int lowestFree = DescriptorLimit::lowestFree();
    if (lowestFree < 0 || isInReserve(lowestFree)) {
        return;
    }
    m_resumeTimer->stop();
    qWarning() << "Accepting connections again:" << lowestFree << "of"
               << DescriptorLimit::softLimit() << "descriptors are in use.";
    setMaxPendingConnections(m_maxPendingConnections);
    resumeAccepting();
}

void TcpListener::incomingConnection(qintptr socketDescriptor)
{
    if (m_resumeTimer->isActive()) {
        // Accepted in the same pass as the one that paused.
        ::close(int(socketDescriptor));
        return;
    }
    if (isInReserve(int(socketDescriptor))) {
        // This client is turned away; the ones after it wait in the queue.
        ::close(int(socketDescriptor));
        pauseForDescriptors(int(socketDescriptor));
        return;
    }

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
        qtaux_network_impl::ServerTlsSessionSetup::start(
            qtaux_network_impl::ServerTlsSessionSetup::kTicketsPerHandshake,
            [sslSocket] { sslSocket->startServerEncryption(); });
        if (!m_sslContext) {
            m_sslContext = qtaux_network_impl::SharedTlsContext::of(sslSocket);
        }
        qtaux_network_impl::SocketBufferBlocks::freeWhenDrained(sslSocket);
        takeNextClientInALaterPass();
    }
    emit newConnection(socket);
}

void TcpListener::takeNextClientInALaterPass()
{
    // A client's first handshake message is mostly there by the time it is
    // accepted, and each costs a signature: taking every waiting client in
    // one pass would start all their handshakes back to back, while the
    // handshakes and logins already under way (a client's last handshake
    // message, its login request) wait behind all of those signatures, and
    // their clients with them. One new client per pass lets them through in
    // between; the others wait in the system's queue meanwhile.
    setMaxPendingConnections(0);
    pauseAccepting();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_resumeTimer->isActive()) {
                setMaxPendingConnections(m_maxPendingConnections);
                resumeAccepting();
            }
        },
        Qt::QueuedConnection);
}
