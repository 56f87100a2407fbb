#pragma once

#include <QObject>

#include "TlsListenerThreads.h"

class QSslSocket;
class SslCertificate;

// The reference: the same listener and socket class as the server core,
// with each handshaken socket moved to one of four threads that cut the
// frames it receives and write each one straight back.
class TlsEchoServer
{
public:
    explicit TlsEchoServer(const SslCertificate &certificate);

    quint16 port() const { return m_listener.port(); }

private:
    server_bench_support::TlsListenerThreads m_listener;
};

// One echoed socket on its echo thread.
class TlsEchoConnection : public QObject
{
    Q_OBJECT
public:
    explicit TlsEchoConnection(QSslSocket *socket);

public slots:
    void start();

private:
    void onReadyRead();

    QSslSocket *m_socket;
    QByteArray m_buffer;
};
