#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "AesCrypt.h"
#include "AudioFrameEvent.h"
#include "NetworkMessage.h"
#include "TransmitAudioFrameCommand.h"
#include "WaitUntil.h"

namespace relay_test {

using client_server_protocol::AudioFrameEvent;
using client_server_protocol::NetworkMessage;

inline QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xff);
    }
    return bytes;
}

// A byte-array item written out by hand: tag, little-endian length, bytes.
inline QByteArray byteArrayItem(const QByteArray &bytes)
{
    return QByteArray(1, char(24)) + le32(qint32(bytes.size())) + bytes;
}

inline QByteArray seal(const QByteArray &plain, const QByteArray &key)
{
    AesCrypt crypt;
    crypt.setPaddingEnabled(false);
    return crypt.encrypt(plain, key);
}

// A client datagram: the session's hash, then the inner list sealed.
inline QByteArray clientDatagram(const QByteArray &userSessionIdHash, const QByteArray &sealed)
{
    return byteArrayItem(userSessionIdHash) + byteArrayItem(sealed);
}

inline QByteArray innerList(const QByteArray &userSessionId, const QByteArray &encodedMessage)
{
    return byteArrayItem(userSessionId) + byteArrayItem(encodedMessage);
}

// What a listener opened: the event and the session id it was addressed to.
struct OpenedFrame
{
    qint64 senderUserId = 0;
    qint32 audioChannelId = 0;
    QByteArray frame;
};

// One client installation's UDP side: its own socket on 127.0.0.1, the
// session it speaks for and that session's key.
class RelayClient
{
public:
    RelayClient(const QByteArray &userSessionId, quint16 relayPort)
        : m_userSessionId(userSessionId)
        , m_userSessionIdHash(NetworkMessage::userSessionIdHash(userSessionId))
        , m_relayPort(relayPort)
    {
        m_socket = std::make_unique<QUdpSocket>();
        EXPECT_TRUE(m_socket->bind(QHostAddress::LocalHost, 0));
    }

    const QByteArray &userSessionId() const { return m_userSessionId; }
    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
    const QByteArray &key() const { return m_key; }
    void setKey(const QByteArray &key) { m_key = key; }
    QUdpSocket *socket() const { return m_socket.get(); }
    // A second socket of the same installation, as after a network change.
    void moveToNewSocket()
    {
        m_socket = std::make_unique<QUdpSocket>();
        EXPECT_TRUE(m_socket->bind(QHostAddress::LocalHost, 0));
    }

    void sendRaw(const QByteArray &datagram, QUdpSocket *from = nullptr)
    {
        QUdpSocket *socket = from ? from : m_socket.get();
        EXPECT_EQ(socket->writeDatagram(datagram, QHostAddress::LocalHost, m_relayPort),
                  datagram.size());
    }
    void sendEncoded(const QByteArray &encodedMessage, const QByteArray &key)
    {
        sendRaw(clientDatagram(m_userSessionIdHash,
                               seal(innerList(m_userSessionId, encodedMessage), key)));
    }
    void sendFrame(const QByteArray &frame)
    {
        sendEncoded(client_server_protocol::TransmitAudioFrameCommand(frame).toByteArray(), m_key);
    }

    // Opens everything that arrived so far; a datagram that does not open
    // under the key, or is not addressed to this session, fails the test.
    QList<OpenedFrame> takeFrames()
    {
        QList<OpenedFrame> frames;
        while (m_socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket->receiveDatagram();
            if (std::optional<OpenedFrame> opened = open(datagram.data())) {
                frames.append(*opened);
            }
        }
        return frames;
    }

    // The server form: a 16-byte IV and, sealed, the receiver's session id
    // and one encoded audio frame event, as byte-array items.
    std::optional<OpenedFrame> open(const QByteArray &datagram) const
    {
        AesCrypt crypt;
        crypt.setPaddingEnabled(false);
        EXPECT_GT(datagram.size(), 16);
        const QByteArray plain = crypt.decrypt(datagram, m_key);
        const qsizetype idSize = m_userSessionId.size();
        if (plain.size() < 10 + idSize
            || plain.left(1 + 4 + idSize) != byteArrayItem(m_userSessionId)
            || plain.at(5 + idSize) != char(24)) {
            ADD_FAILURE() << "relayed datagram not for this session: "
                          << plain.toHex().toStdString();
            return std::nullopt;
        }
        const QByteArray encoded = plain.mid(10 + idSize);
        EXPECT_EQ(plain.mid(6 + idSize, 4), le32(qint32(encoded.size())));
        EXPECT_EQ(NetworkMessage::type(encoded), AudioFrameEvent::kType);
        const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(encoded));
        if (!message || message->type() != AudioFrameEvent::kType) {
            ADD_FAILURE() << "relayed datagram holds no audio frame event";
            return std::nullopt;
        }
        const auto &event = static_cast<const AudioFrameEvent &>(*message);
        return OpenedFrame {event.senderUserId(), event.audioChannelId(),
                            event.serializedAudioFrame()};
    }

private:
    QByteArray m_userSessionId;
    QByteArray m_userSessionIdHash;
    quint16 m_relayPort;
    QByteArray m_key;
    std::unique_ptr<QUdpSocket> m_socket;
};

// Frames of one payload among those opened.
inline int countFrames(const QList<OpenedFrame> &frames, const QByteArray &payload)
{
    int count = 0;
    for (const OpenedFrame &frame : frames) {
        count += frame.frame == payload ? 1 : 0;
    }
    return count;
}

} // namespace relay_test
