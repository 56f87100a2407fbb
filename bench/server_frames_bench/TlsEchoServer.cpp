/*
 * Writes each received frame back to its sender. The listener hands over a socket with a thread
 * index, and a connection object then serves it on that thread until the thread finishes.
 */
#include "TlsEchoServer.h"

#include <QSslSocket>
#include <QThread>

#include "serialization/DataFrame.h"

TlsEchoServer::TlsEchoServer(const SslCertificate &certificate)
    : m_listener(certificate, [this](QSslSocket *socket, int threadIndex) {
        QThread *thread = m_listener.thread(threadIndex);
        auto *connection = new TlsEchoConnection(socket);
        connection->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, connection, &QObject::deleteLater);
        QMetaObject::invokeMethod(connection, &TlsEchoConnection::start, Qt::QueuedConnection);
    })
{ }

TlsEchoConnection::TlsEchoConnection(QSslSocket *socket)
    : m_socket(socket)
{
    // As a child, the socket follows the connection to its thread and is deleted with it.
    m_socket->setParent(this);
}

void TlsEchoConnection::start()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QSslSocket::readyRead, this, &TlsEchoConnection::onReadyRead);
    // Picks up bytes that arrived before the signal was connected.
    onReadyRead();
}

void TlsEchoConnection::onReadyRead()
{
    m_buffer.append(m_socket->readAll());
    // One read may bring several frames.
    for (;;) {
        const DataFrame frame = DataFrame::readFrom(&m_buffer);
        if (frame.isNull()) {
            break;
        }
        m_socket->write(frame.toByteArray());
    }
}
