// Datagrams at the relay: arbitrary bytes as they come off the wire, and
// arbitrary inner lists that this target seals with the session's known key
// (the first input byte picks which). Whatever comes, nothing crashes, and
// the session's address moves exactly when the datagram is one its client
// could have sent: the session's hash, a part that opens under its key to
// its own session id and one decodable audio frame command.
#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkDatagram>

#include <cstdlib>
#include <memory>

#include "AesCrypt.h"
#include "NetworkMessage.h"
#include "NetworkMessageType.h"
#include "UserIntercomSummary.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "impl/UdpConnection.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "serialization/ArgList.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using udp_datagram_processor_impl::UdpConnection;
using udp_datagram_processor_impl::UdpDatagramProcessorImpl;

namespace {

const QByteArray kTalkerSessionId(32, 't');
const QByteArray kListenerSessionId(32, 'l');
const QByteArray kTalkerKey(32, 'k');
const QByteArray kListenerKey(32, 'm');

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

QByteArray seal(const QByteArray &plain, const QByteArray &key)
{
    AesCrypt crypt;
    crypt.setPaddingEnabled(false);
    return crypt.encrypt(plain, key);
}

QByteArray wrap(const QByteArray &hash, const QByteArray &sealed)
{
    ArgList outer;
    outer.addByteArray(hash);
    outer.addByteArray(sealed);
    return outer.toByteArray();
}

// The relay's acceptance rule, worked out again from the bytes alone.
bool isValidTalkerDatagram(const QByteArray &datagram)
{
    ArgList outer;
    QByteArray hash;
    QByteArray sealed;
    if (!ArgList::fromByteArray(datagram, &outer) || !outer.getByteArray(0, &hash)
        || hash != NetworkMessage::userSessionIdHash(kTalkerSessionId)
        || !outer.getByteArray(1, &sealed) || sealed.size() < 16) {
        return false;
    }
    AesCrypt crypt;
    crypt.setPaddingEnabled(false);
    ArgList inner;
    QByteArray sessionId;
    QByteArray encoded;
    if (!ArgList::fromByteArray(crypt.decrypt(sealed, kTalkerKey), &inner)
        || !inner.getByteArray(0, &sessionId) || sessionId != kTalkerSessionId
        || !inner.getByteArray(1, &encoded)) {
        return false;
    }
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(encoded));
    return message && message->type() == NetworkMessageType::TransmitAudioFrameCommand;
}

QNetworkDatagram fromLoopback(const QByteArray &bytes, quint16 port)
{
    QNetworkDatagram datagram(bytes);
    datagram.setSender(QHostAddress::LocalHost, port);
    return datagram;
}

struct Harness
{
    Harness()
    {
        static int argc = 1;
        static char name[] = "udp_datagram_fuzz";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
        relay = std::make_unique<UdpDatagramProcessorImpl>();
        relay->createUdpConnection(1, kTalkerSessionId,
                                   NetworkMessage::userSessionIdHash(kTalkerSessionId));
        relay->createUdpConnection(2, kListenerSessionId,
                                   NetworkMessage::userSessionIdHash(kListenerSessionId));
        relay->setUdpCryptKey(kTalkerSessionId, kTalkerKey);
        relay->setUdpCryptKey(kListenerSessionId, kListenerKey);
        relay->setUserIntercomSummary(kTalkerSessionId, UserIntercomSummary(1, {}, {7}, {}, {}));
        relay->setUserIntercomSummary(kListenerSessionId, UserIntercomSummary(2, {7}, {}, {}, {}));
        relay->setUserToRoomRelationMap(UserToRoomRelationList::toMapByUserIdAndRoomId(
            {UserToRoomRelation(1, 7, UserToRoomRelationProperties()),
             UserToRoomRelation(2, 7, UserToRoomRelationProperties())}));
        // The listener's address is the discard port, so that relayed frames
        // are sealed and written, and go nowhere.
        ArgList inner;
        inner.addByteArray(kListenerSessionId);
        inner.addByteArray(encodedFrameCommand());
        relay->processDatagram(
            fromLoopback(wrap(NetworkMessage::userSessionIdHash(kListenerSessionId),
                              seal(inner.toByteArray(), kListenerKey)),
                         9));
        check(listener()->peerPort() == 9);
    }

    static QByteArray encodedFrameCommand()
    {
        // Type 161, then a list of one byte array.
        ArgList payload;
        payload.addByteArray("frame");
        QByteArray encoded(2, '\0');
        encoded[0] = char(NetworkMessageType::TransmitAudioFrameCommand & 0xff);
        encoded[1] = char((NetworkMessageType::TransmitAudioFrameCommand >> 8) & 0xff);
        return encoded + payload.toByteArray();
    }

    UdpConnection *talker() const
    {
        return relay->pool().findUdpConnectionByUserSessionId(kTalkerSessionId);
    }
    UdpConnection *listener() const
    {
        return relay->pool().findUdpConnectionByUserSessionId(kListenerSessionId);
    }

    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<UdpDatagramProcessorImpl> relay;
    quint16 nextPort = 1;
};

Harness *g_harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Refused datagrams are expected and would flood the output.
    qputenv("QT_LOGGING_RULES", "*.critical=false;*.warning=false");
    g_harness = new Harness;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QByteArray datagram = (data[0] & 1)
        ? wrap(NetworkMessage::userSessionIdHash(kTalkerSessionId), seal(rest, kTalkerKey))
        : rest;

    Harness &harness = *g_harness;
    harness.nextPort = harness.nextPort == 65535 ? 1 : quint16(harness.nextPort + 1);
    const quint16 port = harness.nextPort;
    const QHostAddress before = harness.talker()->peerAddress();
    const quint16 portBefore = harness.talker()->peerPort();
    harness.relay->processDatagram(fromLoopback(datagram, port));
    if (isValidTalkerDatagram(datagram)) {
        check(harness.talker()->peerPort() == port);
        check(harness.talker()->peerAddress() == QHostAddress(QHostAddress::LocalHost));
    } else {
        check(harness.talker()->peerPort() == portBefore);
        check(harness.talker()->peerAddress() == before);
    }
    // Nothing the talker sends moves the listener.
    check(harness.listener()->peerPort() == 9);
    return 0;
}
