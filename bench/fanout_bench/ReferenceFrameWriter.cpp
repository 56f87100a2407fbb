#include "ReferenceFrameWriter.h"

#include <QSslSocket>
#include <QThread>

ReferenceFrameWriter::ReferenceFrameWriter(const SslCertificate &certificate)
    : m_listener(certificate,
                 [this](QSslSocket *socket, int threadIndex) { adopt(socket, threadIndex); })
{
    for (int t = 0; t < server_bench_support::TlsListenerThreads::kNumberOfThreads; ++t) {
        auto *pusher = new ReferenceFramePusher(&m_isRunning);
        pusher->moveToThread(m_listener.thread(t));
        QObject::connect(m_listener.thread(t), &QThread::finished, pusher, &QObject::deleteLater);
        m_pushers.push_back(pusher);
    }
}

ReferenceFrameWriter::~ReferenceFrameWriter()
{
    stop();
}

void ReferenceFrameWriter::start(const QList<QByteArray> &frames)
{
    m_isRunning = true;
    QByteArray batch;
    for (const QByteArray &frame : frames) {
        batch.append(frame);
    }
    for (ReferenceFramePusher *pusher : m_pushers) {
        QMetaObject::invokeMethod(
            pusher, [pusher, batch, frames] { pusher->start(batch, frames); },
            Qt::QueuedConnection);
    }
}

void ReferenceFrameWriter::stop()
{
    m_isRunning = false;
}

void ReferenceFrameWriter::adopt(QSslSocket *socket, int threadIndex)
{
    ReferenceFramePusher *pusher = m_pushers.at(size_t(threadIndex));
    socket->setParent(nullptr);
    socket->moveToThread(pusher->thread());
    QMetaObject::invokeMethod(
        pusher, [pusher, socket] { pusher->adopt(socket); }, Qt::QueuedConnection);
    ++m_connections;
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

void ReferenceFramePusher::start(const QByteArray &batch, const QList<QByteArray> &frames)
{
    m_batch = batch;
    m_frames = frames;
    for (QSslSocket *socket : m_sockets) {
        topUp(socket);
    }
}

void ReferenceFramePusher::topUp(QSslSocket *socket)
{
    if (!*m_isRunning || m_batch.isEmpty() || socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    const qint64 pending = socket->bytesToWrite() + socket->encryptedBytesToWrite();
    if (pending >= kMaxPendingBytes) {
        return;
    }
    // As the server writes: the frames that wait for a connection appended
    // to one buffer, one frame at a time, and the buffer written at once,
    // which the socket cuts into records of up to 16 KiB.
    QByteArray burst;
    burst.reserve(kMaxPendingBytes - pending + m_batch.size());
    while (pending + burst.size() < kMaxPendingBytes) {
        for (const QByteArray &frame : m_frames) {
            burst.append(frame);
        }
    }
    socket->write(burst);
}
