#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QSslSocket;
class QTcpSocket;
class QThread;
class SslCertificate;
class TcpListener;

// The reference: the same listener and socket class as the server core,
// with each handshaken socket moved to one of four threads that cut the
// frames it receives and write each one straight back.
class TlsEchoServer
{
public:
    static constexpr int kNumberOfThreads = 4;

    explicit TlsEchoServer(const SslCertificate &certificate);
    ~TlsEchoServer();

    quint16 port() const;

private:
    void onNewConnection(QTcpSocket *socket);

    std::unique_ptr<TcpListener> m_listener;
    std::vector<std::unique_ptr<QThread>> m_threads;
    int m_nextThread = 0;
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
