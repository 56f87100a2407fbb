#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <atomic>
#include <vector>

#include "TlsListenerThreads.h"

class QSslSocket;
class QThread;
class SslCertificate;
class ReferenceFramePusher;

// The reference of the fan-out: the same listener and socket class as the
// server core, each handshaken socket moved to one of four threads, and on
// each thread a pusher that writes the same encoded frames to its sockets
// as fast as they take them, many frames per write as the server writes
// when its clients are behind. Nothing is encoded, looked up or queued per
// delivery: what is left is the TLS writing the server cannot avoid.
class ReferenceFrameWriter
{
public:
    explicit ReferenceFrameWriter(const SslCertificate &certificate);
    ~ReferenceFrameWriter();

    quint16 port() const { return m_listener.port(); }
    int connections() const { return m_connections; }

    // Every socket gets the frames, over and over, until stop.
    void start(const QList<QByteArray> &frames);
    void stop();

private:
    void adopt(QSslSocket *socket, int threadIndex);

    std::atomic<bool> m_isRunning {false};
    std::atomic<int> m_connections {0};
    std::vector<ReferenceFramePusher *> m_pushers;
    // Last, so that its threads and their pushers end before what the
    // pushers read.
    server_bench_support::TlsListenerThreads m_listener;
};

// The sockets of one writer thread.
class ReferenceFramePusher : public QObject
{
    Q_OBJECT
public:
    // Bytes a socket may have waiting before it gets the next batch.
    static constexpr qint64 kMaxPendingBytes = 65536;

    explicit ReferenceFramePusher(const std::atomic<bool> *isRunning);

public slots:
    void adopt(QSslSocket *socket);
    // batch is the frames one after the other.
    void start(const QByteArray &batch, const QList<QByteArray> &frames);

private:
    void topUp(QSslSocket *socket);

    const std::atomic<bool> *m_isRunning;
    QByteArray m_batch;
    QList<QByteArray> m_frames;
    std::vector<QSslSocket *> m_sockets;
};
