#include "ReferenceFrameWriter.h"

#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include "SslCertificate.h"
#include "TcpListener.h"

ReferenceFrameWriter::ReferenceFrameWriter(const SslCertificate &certificate)
    : m_listener(std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                               certificate.certificate(), certificate.privateKey()))
{
    for (int t = 0; t < kNumberOfThreads; ++t) {
        m_threads.push_back(std::make_unique<QThread>());
        auto *pusher = new ReferenceFramePusher(&m_isRunning);
        pusher->moveToThread(m_threads.back().get());
        QObject::connect(m_threads.back().get(), &QThread::finished, pusher, &QObject::deleteLater);
        m_pushers.push_back(pusher);
        m_threads.back()->start();
    }
    QObject::connect(m_listener.get(), &TcpListener::newConnection, m_listener.get(),
                     [this](QTcpSocket *socket) { onNewConnection(socket); });
}

ReferenceFrameWriter::~ReferenceFrameWriter()
{
    stop();
    m_listener.reset();
    for (auto &thread : m_threads) {
        thread->quit();
        thread->wait();
    }
}

quint16 ReferenceFrameWriter::port() const
{
    return m_listener->serverPort();
}

void ReferenceFrameWriter::start(const QByteArray &batch)
{
    m_isRunning = true;
    for (ReferenceFramePusher *pusher : m_pushers) {
        QMetaObject::invokeMethod(
            pusher, [pusher, batch] { pusher->start(batch); }, Qt::QueuedConnection);
    }
}

void ReferenceFrameWriter::stop()
{
    m_isRunning = false;
}

void ReferenceFrameWriter::onNewConnection(QTcpSocket *socket)
{
    auto *sslSocket = qobject_cast<QSslSocket *>(socket);
    ReferenceFramePusher *pusher = m_pushers.at(size_t(m_nextThread++ % kNumberOfThreads));
    // Moved once the handshake is over, and from the event loop, never from
    // inside the socket's own signal, whose caller still uses the socket.
    QObject::connect(sslSocket, &QSslSocket::encrypted, sslSocket, [this, sslSocket, pusher] {
        QObject::disconnect(sslSocket, &QSslSocket::encrypted, nullptr, nullptr);
        QTimer::singleShot(0, sslSocket, [this, sslSocket, pusher] {
            sslSocket->setParent(nullptr);
            sslSocket->moveToThread(pusher->thread());
            QMetaObject::invokeMethod(
                pusher, [pusher, sslSocket] { pusher->adopt(sslSocket); }, Qt::QueuedConnection);
            ++m_connections;
        });
    });
}

ReferenceFramePusher::ReferenceFramePusher(const std::atomic<bool> *isRunning)
    : m_isRunning(isRunning)
{ }

void ReferenceFramePusher::adopt(QSslSocket *socket)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_sockets.push_back(socket);
    connect(socket, &QSslSocket::encryptedBytesWritten, this, [this, socket] { topUp(socket); });
    // What the client sends (nothing but keep-alives) is dropped.
    connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->readAll(); });
}

void ReferenceFramePusher::start(const QByteArray &batch)
{
    m_batch = batch;
    for (QSslSocket *socket : m_sockets) {
        topUp(socket);
    }
}

void ReferenceFramePusher::topUp(QSslSocket *socket)
{
    if (!*m_isRunning || m_batch.isEmpty() || socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    while (socket->bytesToWrite() + socket->encryptedBytesToWrite() < kMaxPendingBytes) {
        socket->write(m_batch);
    }
}
