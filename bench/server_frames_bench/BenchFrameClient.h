#pragma once

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>

class QSslSocket;

// One TLS client on a thread of its own that keeps a number of requests
// outstanding and sends the next one for every answer, until its round is
// done. Answers are counted as whole frames, whatever they carry.
class BenchFrameClient : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void()>;

    BenchFrameClient(quint16 port, const QByteArray &requestFrame, Done connected, Done roundDone);
    ~BenchFrameClient() override;

public slots:
    void connectToServer();
    void startRound(int requests, int outstanding);

private:
    void onReadyRead();
    void sendOne();

    quint16 m_port;
    QByteArray m_requestFrame;
    Done m_connected;
    Done m_roundDone;
    QSslSocket *m_socket = nullptr;
    QByteArray m_buffer;
    int m_toSend = 0;
    int m_toReceive = 0;
};
