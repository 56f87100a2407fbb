/*
 * Sends copies of one request frame over TLS and counts the frames that come back, keeping a
 * chosen number of requests under way. startRound() writes the first batch, then onReadyRead()
 * sends one more per response until the round's requests are used up. A round can start once the
 * connected callback has run.
 */
#include "BenchFrameClient.h"

#include <QSslSocket>

#include "serialization/DataFrame.h"

BenchFrameClient::BenchFrameClient(quint16 port, const QByteArray &requestFrame, Done connected,
                                   Done roundDone)
    : m_port(port)
    , m_requestFrame(requestFrame)
    , m_connected(std::move(connected))
    , m_roundDone(std::move(roundDone))
{ }

BenchFrameClient::~BenchFrameClient() = default;

void BenchFrameClient::connectToServer()
{
    m_socket = new QSslSocket(this);
    m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_connected();
    });
    connect(m_socket, &QSslSocket::readyRead, this, &BenchFrameClient::onReadyRead);
    m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_port);
}

void BenchFrameClient::startRound(int requests, int outstanding)
{
    m_toSend = requests;
    m_toReceive = requests;
    // With 10 requests and 4 outstanding, four go out here and six follow from onReadyRead(). With
    // 0 requests nothing is sent and m_roundDone is not called.
    for (int i = 0; i < outstanding && m_toSend > 0; ++i) {
        sendOne();
    }
}

void BenchFrameClient::sendOne()
{
    --m_toSend;
    m_socket->write(m_requestFrame);
}

void BenchFrameClient::onReadyRead()
{
    m_buffer.append(m_socket->readAll());
    for (;;) {
        const DataFrame frame = DataFrame::readFrom(&m_buffer);
        if (frame.isNull()) {
            break;
        }
        // Frames beyond the round's count are still read off the buffer, but not counted.
        if (m_toReceive <= 0) {
            continue;
        }
        if (m_toSend > 0) {
            sendOne();
        }
        // m_toSend never exceeds m_toReceive, so both are 0 here and the callback may start the
        // next round at once; the loop then goes on with the new counts.
        if (--m_toReceive == 0) {
            m_roundDone();
        }
    }
}
