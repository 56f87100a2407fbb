/*
 * Sends data both ways between a client and an accepted TLS socket and checks that the server side
 * holds no buffer block once everything is read and written. The accepted QSslSocket and the plain
 * QTcpSocket beneath it are checked separately, because each buffers on its own. Transfers come
 * first, then the wait for pending writes, then the check, and a second round shows that the
 * buffers still work after being emptied.
 */
#include <gtest/gtest.h>

#include <QSslSocket>
#include <QTcpSocket>

#include <memory>

#include "NetworkTestSupport.h"
#include "TcpListener.h"
#include "impl/SocketBufferBlocks.h"

using qtaux_network_impl::SocketBufferBlocks;

namespace {

QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern repeats every 251 bytes, a prime, so it does not line up with power-of-two block
    // sizes. A block that is lost, repeated or out of order therefore changes the content and not
    // just the length.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

// Reads until the socket has delivered exactly the expected bytes.
bool receives(QTcpSocket *socket, const QByteArray &expected)
{
    QByteArray received;
    const bool complete = waitUntil([&] {
        received += socket->readAll();
        // Surplus bytes end the wait as well, and the comparison with the expected data then
        // fails.
        return received.size() >= expected.size();
    });
    return complete && received == expected;
}

bool isAllWritten(QSslSocket *socket, QTcpSocket *plain)
{
    // Written data passes from the TLS socket to the plain one beneath it. Looking at one of them
    // alone could report an end while bytes still wait in the other.
    return socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0
        && plain->bytesToWrite() == 0;
}

} // namespace

TEST(SocketBufferBlocksTest, AcceptedTlsSocketKeepsNoBlockOnceDrained)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    ASSERT_FALSE(certificate.isNull());
    // Port 0 lets the system choose a free port; the client asks serverPort() for the result.
    TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                         certificate.privateKey());
    std::unique_ptr<QSslSocket> server;
    // The test takes ownership of the accepted socket. Were it not a TLS socket, the cast would
    // give null and the wait for the handshake would fail.
    QObject::connect(&listener, &TcpListener::newConnection, &listener,
                     [&](QTcpSocket *socket) { server.reset(qobject_cast<QSslSocket *>(socket)); });

    QSslSocket client;
    // The certificate is self-signed, so a client that verified its peer would end the handshake.
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), listener.serverPort());
    ASSERT_TRUE(waitUntil([&] { return client.isEncrypted() && server && server->isEncrypted(); }))
        << client.errorString().toStdString();
    QTcpSocket *plain = server->findChild<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(plain, nullptr);

    // Sizes below, at and above the blocks a buffer would otherwise keep.
    const int sizes[] = {16, 700, 4096, 16384, 40000};
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray up = pattern(size, 'a');
        const QByteArray down = pattern(size, 'A');
        client.write(up);
        ASSERT_TRUE(receives(server.get(), up));
        server->write(down);
        ASSERT_TRUE(receives(&client, down));
    }
    // A socket with bytes still to write has a reason to hold a block, so the checks below mean
    // something only after this wait.
    ASSERT_TRUE(waitUntil([&] { return isAllWritten(server.get(), plain); }));
    EXPECT_FALSE(SocketBufferBlocks::holdsBlock(server.get()));
    EXPECT_FALSE(SocketBufferBlocks::holdsBlock(plain));

    // The buffers still carry data both ways, in blocks of any size.
    const QByteArray up = pattern(100 * 1024, 'u');
    const QByteArray down = pattern(100 * 1024, 'd');
    // Both sides write before either reads, so 102,400 bytes travel in each direction at the same
    // time, unlike the turns taken above.
    client.write(up);
    server->write(down);
    EXPECT_TRUE(receives(server.get(), up));
    EXPECT_TRUE(receives(&client, down));
    ASSERT_TRUE(waitUntil([&] { return isAllWritten(server.get(), plain); }));
    EXPECT_FALSE(SocketBufferBlocks::holdsBlock(server.get()));
    EXPECT_FALSE(SocketBufferBlocks::holdsBlock(plain));
}
