/*
 * Runs a TcpListener on a loopback port and checks what its clients and the sockets it hands out
 * through newConnection see: TLS and plain traffic, shared keys and contexts, certificate chains,
 * session tickets, refused descriptors and failed binds. Clients are Qt sockets in the test's own
 * thread, raw descriptors, or the openssl tool in a child process. The listener needs the event
 * loop of that same thread, so a test that expects progress waits on a condition with waitUntil
 * instead of blocking. Listeners ask for port 0 and the clients read the real one from
 * serverPort(). Certificates come from a shared self-signed one or from a small CA made on the
 * spot.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "LogCapture.h"
#include "NetworkTestSupport.h"
#include "SslSocketLogger.h"
#include "TcpListener.h"
#include "impl/SharedPrivateKey.h"
#include "impl/SharedTlsContext.h"

namespace {

// What collect() saw at the moment of the signal. The flags are copied then, so a later change of
// the socket's state does not alter them.
struct Accepted
{
    // Owns the latest accepted socket; a further connection replaces and destroys the one before.
    std::unique_ptr<QTcpSocket> socket;
    bool wasSsl = false;
    bool wasServerMode = false;
    bool wasConnected = false;
};

// The listener is also the context object, so the connection ends with it. The Accepted object is
// held by plain pointer and has to be alive whenever the listener can still emit.
void collect(TcpListener *listener, Accepted *accepted)
{
    QObject::connect(
        listener, &TcpListener::newConnection, listener, [accepted](QTcpSocket *socket) {
            // The cast gives null for a plain QTcpSocket, and the mode is then not read at all.
            auto *ssl = qobject_cast<QSslSocket *>(socket);
            accepted->wasSsl = ssl != nullptr;
            accepted->wasServerMode = ssl && ssl->mode() == QSslSocket::SslServerMode;
            accepted->wasConnected = socket->state() == QAbstractSocket::ConnectedState;
            // Without a parent the receiver is the owner. A socket parented to the listener would
            // be destroyed with it and leave the unique_ptr dangling.
            EXPECT_EQ(socket->parent(), nullptr);
            accepted->socket.reset(socket);
        });
}

// The handshake as a real TLS client prints it: every message it sends and
// receives (-msg) and every state it passes (-state).
QString handshakeSeenByOpenSslClient(quint16 port, const QStringList &options)
{
    // An empty result means that openssl did not start, so callers also look for a handshake
    // message that must be there.
    QProcess client;
    // Merging puts standard error into the same stream, in order, so the one readAll() at the end
    // returns all of the output.
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral("openssl"),
                 QStringList {QStringLiteral("s_client"), QStringLiteral("-connect"),
                              QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-msg"),
                              QStringLiteral("-state")}
                     + options);
    // Blocking is harmless here: this only waits for the process to start, not for anything the
    // listener has to answer.
    if (!client.waitForStarted())
        return QString();
    // s_client reads its input only once the handshake is over, and ends at
    // the end of it.
    client.closeWriteChannel();
    // waitForFinished() alone would block the thread that the listener accepts and shakes hands
    // in, and the client would wait for an answer that cannot come. A client that outlasts the
    // wait is killed.
    if (!waitUntil([&] { return client.state() == QProcess::NotRunning; }))
        client.kill();
    // Reaps a killed client too, so that its output is complete before it is read.
    client.waitForFinished();
    return QString::fromLocal8Bit(client.readAll());
}

// A TLS 1.3 client that stays connected until it has taken the session
// tickets the server sends after the handshake; the session is saved to or
// resumed from the file. Its -msg output.
QString sessionSeenByOpenSslClient(quint16 port, const QString &sessionOption,
                                   const QString &sessionFile)
{
    // The input channel stays open at first, since s_client would leave at the end of its input,
    // possibly before the tickets arrive.
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral("openssl"),
                 {QStringLiteral("s_client"), QStringLiteral("-connect"),
                  QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-tls1_3"),
                  QStringLiteral("-msg"), sessionOption, sessionFile});
    if (!client.waitForStarted())
        return QString();
    QByteArray output;
    // readAll() drains the process, so the pieces are gathered in output and the search runs over
    // all of them. A client that ended early also stops the wait.
    const auto read = [&] {
        output += client.readAll();
        return output.contains("NewSessionTicket") || client.state() == QProcess::NotRunning;
    };
    waitUntil(read);
    // The tickets of one handshake leave together: a second one would be
    // here by now.
    QElapsedTimer settle;
    settle.start();
    // The result of read() is dropped on purpose: the first ticket is already in the output, and
    // using it would end this wait at once instead of after 300 ms.
    waitUntil([&] {
        read();
        return settle.elapsed() >= 300;
    });
    // The end of input is what makes s_client close the connection and exit.
    client.closeWriteChannel();
    if (!waitUntil([&] { return client.state() == QProcess::NotRunning; }))
        client.kill();
    client.waitForFinished();
    // Takes what was printed between the last read() and the exit.
    output += client.readAll();
    return QString::fromLocal8Bit(output);
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be read gives an empty array, from which QSslCertificate makes a null
    // certificate that the tests can assert on.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Blocks for up to 60 seconds, which suits commands that do not talk to a listener of this thread.
// A tool that cannot be started makes waitForFinished() return false, so the exit code is only
// looked at after a finished run.
bool runOpenSsl(const QStringList &arguments)
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}

// A P-256 CA certificate and a certificate with its key issued by it, made
// by the openssl tool in the directory.
struct IssuedCertificate
{
    // Stays null when one of the openssl commands fails, as does the leaf.
    QSslCertificate ca;
    SslCertificate leaf;
};

// Three commands build on each other: a self-signed CA, a key with a signing request, and the
// request signed by the CA. The || chain stops at the first failure, so no command runs on files
// that were not made. The results are read into memory, so the directory is not needed for them
// afterwards.
IssuedCertificate issueCertificate(const QTemporaryDir &directory)
{
    const auto path = [&](const char *name) { return directory.filePath(QLatin1String(name)); };
    // Shared by the CA and the leaf. With -nodes the private keys are written unencrypted, so no
    // command stops to ask for a passphrase.
    const QStringList p256
        = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
           QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    IssuedCertificate issued;
    if (!runOpenSsl(QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + p256
                    + QStringList {QStringLiteral("-keyout"), path("ca.key"),
                                   QStringLiteral("-out"), path("ca.pem"), QStringLiteral("-subj"),
                                   QStringLiteral("/CN=Listener Test CA"), QStringLiteral("-days"),
                                   QStringLiteral("2")})
        || !runOpenSsl(QStringList {QStringLiteral("req")} + p256
                       + QStringList {QStringLiteral("-keyout"), path("leaf.key"),
                                      QStringLiteral("-out"), path("leaf.csr"),
                                      QStringLiteral("-subj"), QStringLiteral("/CN=listener.test")})
        || !runOpenSsl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                        path("leaf.csr"), QStringLiteral("-CA"), path("ca.pem"),
                        QStringLiteral("-CAkey"), path("ca.key"), QStringLiteral("-set_serial"),
                        QStringLiteral("7"), QStringLiteral("-days"), QStringLiteral("2"),
                        QStringLiteral("-out"), path("leaf.pem")})) {
        // Both members are still null here, which the callers check before they use them.
        return issued;
    }
    issued.ca = QSslCertificate(readFile(path("ca.pem")));
    issued.leaf = loadSslCertificateFromPem(readFile(path("leaf.pem")), readFile(path("leaf.key")),
                                            QByteArray(), nullptr);
    return issued;
}

// Puts CA certificates into the process default for the life of the scope.
class DefaultCaCertificates
{
public:
    // The default is shared by the whole process and is picked up by what is created later, so an
    // object of this class has to stand before the listener it is meant for.
    explicit DefaultCaCertificates(const QList<QSslCertificate> &extra)
        : m_saved(QSslConfiguration::defaultConfiguration())
    {
        // Works on a copy, so m_saved keeps the untouched default for the destructor.
        QSslConfiguration configuration = m_saved;
        configuration.setCaCertificates(m_saved.caCertificates() + extra);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    ~DefaultCaCertificates() { QSslConfiguration::setDefaultConfiguration(m_saved); }

private:
    // The default as it was before the scope, CA list included.
    QSslConfiguration m_saved;
};

// Hands a descriptor to the accept hook as if the listening socket had
// accepted it.
class AdoptingListener : public TcpListener
{
public:
    using TcpListener::TcpListener;
    // Calls the hook directly and synchronously, without a client or a pass of the event loop.
    void adopt(qintptr descriptor) { incomingConnection(descriptor); }
};

} // namespace

TEST(TcpListenerTest, TlsHandshakeAndData)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    ASSERT_FALSE(certificate.isNull());

    // Has to exist before the listener, because the constructor already logs both messages checked
    // below.
    LogCapture log;
    TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                         certificate.privateKey());
    ASSERT_TRUE(listener.isListening());
    const quint16 port = listener.serverPort();
    ASSERT_NE(port, 0);
    // The first message names the port that was asked for, 0, and the second the one the system
    // chose.
    EXPECT_TRUE(log.contains(QStringLiteral("Starting listening on 127.0.0.1:0...")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Successfully bound to 127.0.0.1:%1. Waiting for incoming connections.")
            .arg(port)));

    Accepted accepted;
    collect(&listener, &accepted);

    QSslSocket client;
    // The certificate is self-issued and names no host: the test only needs
    // a working channel and the right peer certificate.
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    // Needs both ends: the client has finished its handshake, and the signal has delivered the
    // server's socket.
    ASSERT_TRUE(waitUntil([&] { return client.isEncrypted() && accepted.socket; }))
        << client.errorString().toStdString();
    EXPECT_TRUE(accepted.wasSsl);
    EXPECT_TRUE(accepted.wasServerMode);
    EXPECT_TRUE(accepted.wasConnected);
    EXPECT_EQ(client.peerCertificate(), certificate.certificate());

    auto *server = static_cast<QSslSocket *>(accepted.socket.get());
    // The client can be done first: in TLS 1.3 it sends the last handshake message, which the
    // server still has to read.
    ASSERT_TRUE(waitUntil([&] { return server->isEncrypted(); }));
    client.write("ping");
    // TCP may deliver the bytes in pieces, so the test waits for all four before it reads.
    ASSERT_TRUE(waitUntil([&] { return server->bytesAvailable() >= 4; }));
    EXPECT_EQ(server->readAll(), QByteArray("ping"));
    server->write("pong");
    ASSERT_TRUE(waitUntil([&] { return client.bytesAvailable() >= 4; }));
    EXPECT_EQ(client.readAll(), QByteArray("pong"));
}

// For each kind of key two clients connect in turn, and the two server sockets are then compared:
// they must hold the same native key and the same TLS context.
TEST(TcpListenerTest, RsaAndEcKeysAndTheTlsContextAreSharedByEverySocket)
{
    QTemporaryDir directory;
    const IssuedCertificate issued = issueCertificate(directory);
    ASSERT_FALSE(issued.leaf.isNull());
    const SslCertificate &rsa = network_test::selfSignedCertificate();
    struct Case
    {
        const char *name;
        const SslCertificate *certificate;
        QSsl::KeyAlgorithm algorithm;
    };
    const Case cases[] = {
        {"RSA", &rsa, QSsl::Rsa},
        {"P-256", &issued.leaf, QSsl::Ec},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure that the loop really covers two algorithms and does not test one kind of key
        // twice.
        ASSERT_EQ(c.certificate->privateKey().algorithm(), c.algorithm);
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), c.certificate->certificate(),
                             c.certificate->privateKey());
        // The server sockets are kept to the end of the case. If the first were destroyed, its key
        // could be freed and the same address given out again, and equal handles would prove
        // nothing.
        std::vector<std::unique_ptr<QSslSocket>> servers;
        std::vector<std::shared_ptr<QSslContext>> contexts;
        QObject::connect(&listener, &TcpListener::newConnection, [&](QTcpSocket *socket) {
            servers.emplace_back(static_cast<QSslSocket *>(socket));
            // Taken while the socket is handed over. The shared_ptr keeps the context alive, so
            // equal pointers below mean one object and not a reused address.
            contexts.push_back(qtaux_network_impl::SharedTlsContext::of(servers.back().get()));
        });
        // Two sockets, so that the second signs with what the first left.
        for (int i = 0; i < 2; ++i) {
            QSslSocket client;
            client.setPeerVerifyMode(QSslSocket::VerifyNone);
            client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), listener.serverPort());
            ASSERT_TRUE(waitUntil([&] { return client.isEncrypted(); }))
                << client.errorString().toStdString();
            EXPECT_EQ(client.peerCertificate(), c.certificate->certificate());
        }
        // Guards the indexing that follows.
        ASSERT_EQ(servers.size(), 2u);
        const QSslKey first = servers[0]->sslConfiguration().privateKey();
        const QSslKey second = servers[1]->sslConfiguration().privateKey();
        EXPECT_TRUE(qtaux_network_impl::SharedPrivateKey::isShared(first));
        // Equal handles mean one native key behind both QSslKey objects, not two copies with equal
        // content.
        EXPECT_EQ(first.handle(), second.handle());
        // Sharing must not change the key itself: its encoding is still that of the configured
        // one.
        EXPECT_EQ(first.toDer(), c.certificate->privateKey().toDer());
        // The second socket took the first one's context, not one of its own.
        ASSERT_EQ(contexts.size(), 2u);
        ASSERT_TRUE(contexts[0]);
        EXPECT_EQ(contexts[1], contexts[0]);
    }
}

TEST(TcpListenerTest, TlsSocketsOutliveTheListener)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    // Server socket and client are declared outside the block, so both survive the listener at its
    // end.
    std::unique_ptr<QSslSocket> server;
    QSslSocket client;
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    {
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                             certificate.privateKey());
        QObject::connect(&listener, &TcpListener::newConnection, [&](QTcpSocket *socket) {
            server.reset(static_cast<QSslSocket *>(socket));
        });
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), listener.serverPort());
        // Waits only for the acceptance, not for encryption, so that the listener can be destroyed
        // in the middle of the handshake.
        ASSERT_TRUE(waitUntil([&] { return server != nullptr; }));
    }
    // The handshake, and its signature, end after the listener and its key
    // are gone.
    ASSERT_TRUE(waitUntil([&] { return client.isEncrypted() && server->isEncrypted(); }))
        << client.errorString().toStdString();
    client.write("ping");
    ASSERT_TRUE(waitUntil([&] { return server->bytesAvailable() >= 4; }));
    EXPECT_EQ(server->readAll(), QByteArray("ping"));
    server->write("pong");
    ASSERT_TRUE(waitUntil([&] { return client.bytesAvailable() >= 4; }));
    EXPECT_EQ(client.readAll(), QByteArray("pong"));
}

// Reads the messages of a whole handshake from s_client, once per protocol version, and requires
// that no request for a certificate is among them.
TEST(TcpListenerTest, ServerAsksNoClientCertificate)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    // TLS 1.3 sends the request encrypted, TLS 1.2 in the clear; s_client shows
    // both after decryption.
    for (const char *protocol : {"-tls1_3", "-tls1_2"}) {
        SCOPED_TRACE(protocol);
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                             certificate.privateKey());
        Accepted accepted;
        collect(&listener, &accepted);
        const QString output
            = handshakeSeenByOpenSslClient(listener.serverPort(), {QLatin1String(protocol)});
        // These two checks prove that a handshake was recorded to its end. Without them an empty
        // output would pass the two negative checks below.
        EXPECT_TRUE(output.contains(QStringLiteral("ServerHello"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral(", Finished"))) << output.toStdString();
        // The request can show up under two spellings, as a message name in the -msg output and as
        // words in the -state output, so both are looked for.
        EXPECT_FALSE(output.contains(QStringLiteral("CertificateRequest"), Qt::CaseInsensitive))
            << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("certificate request"), Qt::CaseInsensitive))
            << output.toStdString();
        EXPECT_TRUE(waitUntil([&] { return accepted.socket != nullptr; }));
    }
}

// The first run of s_client saves its session to a file and the second offers it to the same
// listener, which has to resume it.
TEST(TcpListenerTest, OneSessionTicketPerHandshakeResumesTheNextConnection)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                         certificate.privateKey());
    Accepted accepted;
    collect(&listener, &accepted);
    // Holds the session file between the two runs, so it has to outlive both.
    QTemporaryDir directory;
    const QString sessionFile = directory.filePath(QStringLiteral("session.pem"));

    const QString first = sessionSeenByOpenSslClient(listener.serverPort(),
                                                     QStringLiteral("-sess_out"), sessionFile);
    // The helper keeps reading for a while after the first ticket, so a second one would be
    // counted here.
    EXPECT_EQ(first.count(QStringLiteral("NewSessionTicket")), 1) << first.toStdString();
    // s_client sums up a full handshake as New and a resumed one as Reused.
    EXPECT_TRUE(first.contains(QStringLiteral("New, TLSv1.3"))) << first.toStdString();

    // Every socket of the listener shares one context, so the ticket of one
    // connection is good for the next: no certificate, no signature.
    const QString second = sessionSeenByOpenSslClient(listener.serverPort(),
                                                      QStringLiteral("-sess_in"), sessionFile);
    EXPECT_TRUE(second.contains(QStringLiteral("Reused, TLSv1.3"))) << second.toStdString();
    // The comma and the line break limit the match to the Certificate message itself, so that a
    // longer name such as CertificateVerify is not taken for it.
    EXPECT_FALSE(second.contains(QStringLiteral(", Certificate\n"))) << second.toStdString();
    EXPECT_TRUE(waitUntil([&] { return accepted.socket != nullptr; }));
}

// In TLS 1.3 a client sends a key share for a group it guesses. A server that does not take that
// group has to ask for another, which costs a round trip, so each case requires the handshake to
// finish with a single ClientHello.
TEST(TcpListenerTest, KeyShareOfEveryCommonClientIsTakenWithoutRetry)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    struct Case
    {
        const char *name;
        QStringList options;
        // The group the server must have used, or null where it depends on the machine; then only
        // the absence of a retry is checked. The comma at the end makes sure that the name is
        // matched whole.
        const char *group;
    };
    const Case cases[] = {
        // A client with OpenSSL's built-in defaults sends an X25519 share.
        {"built-in default", {"-tls1_3", "-groups", "X25519:P-256:X448:P-521:P-384"}, "X25519,"},
        // Whatever this machine's system-wide settings lead with.
        {"system default", {"-tls1_3"}, nullptr},
        {"P-256 only", {"-tls1_3", "-groups", "P-256"}, "ECDH, prime256v1,"},
        {"P-384 first", {"-tls1_3", "-groups", "P-384:X25519"}, "ECDH, secp384r1,"},
        {"X448 only", {"-tls1_3", "-groups", "X448"}, "X448,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                             certificate.privateKey());
        Accepted accepted;
        collect(&listener, &accepted);
        const QString output = handshakeSeenByOpenSslClient(listener.serverPort(), c.options);
        EXPECT_TRUE(output.contains(QStringLiteral(", Finished"))) << output.toStdString();
        // A retry shows as a second ClientHello.
        EXPECT_EQ(output.count(QStringLiteral("ClientHello")), 1) << output.toStdString();
        // For "P-384 first" this expects secp384r1 although the client also offers X25519: the
        // share already sent wins over another common group.
        if (c.group) {
            EXPECT_TRUE(
                output.contains(QStringLiteral("Server Temp Key: ") + QLatin1String(c.group)))
                << output.toStdString();
        }
        EXPECT_TRUE(waitUntil([&] { return accepted.socket != nullptr; }));
    }
}

// The client compares the chain it received, order included, with the expected one: the
// certificate first, then its issuer if that is known.
TEST(TcpListenerTest, ChainSentIsTheCertificateWithItsKnownIssuers)
{
    QTemporaryDir directory;
    const IssuedCertificate issued = issueCertificate(directory);
    ASSERT_FALSE(issued.ca.isNull());
    ASSERT_FALSE(issued.leaf.isNull());
    const SslCertificate &selfSigned = network_test::selfSignedCertificate();
    struct Case
    {
        const char *name;
        const SslCertificate *certificate;
        // Whether the test CA is added to the process default for this case.
        bool isCaKnown;
        QList<QSslCertificate> chain;
    };
    // The same leaf is sent as two certificates when its CA is known and as one when it is not.
    // The self-signed certificate is its own issuer and must not be sent twice.
    const Case cases[] = {
        {"self-signed", &selfSigned, true, {selfSigned.certificate()}},
        {"issued by a known CA", &issued.leaf, true, {issued.leaf.certificate(), issued.ca}},
        {"issued by an unknown CA", &issued.leaf, false, {issued.leaf.certificate()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The process default CA list, as start-up widens it, is what a trust
        // store would have built the chain from.
        DefaultCaCertificates known(c.isCaKnown ? QList<QSslCertificate> {issued.ca}
                                                : QList<QSslCertificate> {});
        // Created after the CA list is widened and destroyed before it is restored, so the list
        // holds for the listener's whole life.
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), c.certificate->certificate(),
                             c.certificate->privateKey());
        Accepted accepted;
        collect(&listener, &accepted);
        QSslSocket client;
        client.setPeerVerifyMode(QSslSocket::VerifyNone);
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), listener.serverPort());
        ASSERT_TRUE(waitUntil([&] { return client.isEncrypted(); }))
            << client.errorString().toStdString();
        EXPECT_EQ(client.peerCertificateChain(), c.chain);
    }
}

// Clients that connected at once are taken one per pass of the event loop,
// TLS ones only: between two new handshakes the ones under way get their
// turn. None is lost on the way, and a plain listener takes all at once.
TEST(TcpListenerTest, WaitingTlsClientsAreTakenOnePerPass)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    struct Case
    {
        const char *name;
        bool isTls;
        // How many of the waiting clients a single processEvents() call may hand out.
        int acceptedInFirstPass;
    };
    constexpr int kClients = 4;
    const Case cases[] = {
        {"TLS", true, 1},
        {"plain", false, kClients},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0),
                             c.isTls ? certificate.certificate() : QSslCertificate(),
                             c.isTls ? certificate.privateKey() : QSslKey());
        std::vector<std::unique_ptr<QTcpSocket>> accepted;
        QObject::connect(&listener, &TcpListener::newConnection, &listener,
                         [&](QTcpSocket *socket) { accepted.emplace_back(socket); });
        // The system completes the connections before any is accepted.
        std::vector<int> clients;
        // Raw blocking sockets are used because the kernel completes connect() from the listen
        // backlog, without accept() and without the event loop. A Qt client would need the loop to
        // run, and the listener would then accept some connections too early.
        for (int i = 0; i < kClients; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons(listener.serverPort());
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ASSERT_EQ(
                ::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
            clients.push_back(client);
        }
        // One pass with four clients waiting: the TLS listener hands out one and leaves three, the
        // plain one hands out all four.
        QCoreApplication::processEvents();
        EXPECT_EQ(int(accepted.size()), c.acceptedInFirstPass);
        // Further passes have to bring the rest without any new connection to wake the listener.
        EXPECT_TRUE(waitUntil([&] { return int(accepted.size()) == kClients; })) << accepted.size();
        for (const auto &socket : accepted) {
            EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
        }
        // Closed only now, because the check above needs the peers to be still connected.
        for (const int client : clients) {
            ::close(client);
        }
    }
}

TEST(TcpListenerTest, DescriptorThatCannotBeAdoptedIsClosed)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    // Both kinds of listener have to clean up in the same way, so each gets a descriptor of its
    // own.
    for (bool tls : {false, true}) {
        SCOPED_TRACE(tls);
        AdoptingListener listener(HostPort(QStringLiteral("127.0.0.1"), 0),
                                  tls ? certificate.certificate() : QSslCertificate(),
                                  tls ? certificate.privateKey() : QSslKey());
        int emitted = 0;
        QObject::connect(&listener, &TcpListener::newConnection, [&](QTcpSocket *socket) {
            ++emitted;
            // The slot owns what it is given, so a socket emitted against expectation is not
            // leaked.
            delete socket;
        });
        // A descriptor of a path, not of a socket: no socket option can be read.
        const int descriptor = ::open("/", O_PATH | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        // Starts after the listener is built and so records the messages of the adoption alone.
        LogCapture log;
        listener.adopt(descriptor);
        // Carries out pending deleteLater() calls, so a socket discarded that way is gone before
        // the descriptor is examined.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(emitted, 0);
        EXPECT_TRUE(
            log.contains(QStringLiteral("Cannot set socket descriptor:  %1 .").arg(descriptor)))
            << log.messages().join('\n').toStdString();
        // Cleared first, so that EBADF can only come from the fcntl() below. That error says that
        // the number no longer names an open descriptor.
        errno = 0;
        EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
        EXPECT_EQ(errno, EBADF);
    }
}

TEST(TcpListenerTest, SocketLoggerReportsVerificationErrors)
{
    const SslCertificate &certificate = network_test::selfSignedCertificate();
    TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                         certificate.privateKey());
    Accepted accepted;
    collect(&listener, &accepted);

    LogCapture log;
    // A verifying client refuses the self-issued certificate; the logger on
    // it reports each error and changes nothing of the outcome.
    QSslSocket client;
    new SslSocketLogger(&client);
    bool failed = false;
    QObject::connect(&client, &QAbstractSocket::errorOccurred, [&] { failed = true; });
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), listener.serverPort());
    ASSERT_TRUE(waitUntil([&] { return failed; }));
    EXPECT_FALSE(client.isEncrypted());
    // The text is taken from QSslError itself, so the check does not depend on how Qt words or
    // translates it.
    const QString selfSigned = QSslError(QSslError::SelfSignedCertificate).errorString();
    // The one refused connection has to log this text at least twice.
    EXPECT_GE(log.count(selfSigned), 2) << log.messages().join('\n').toStdString();
}

TEST(TcpListenerTest, PlainTcpWithoutCertificate)
{
    // A null certificate and a null key make the listener hand out plain sockets.
    TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), QSslCertificate(), QSslKey());
    Accepted accepted;
    collect(&listener, &accepted);

    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), listener.serverPort());
    ASSERT_TRUE(waitUntil([&] { return accepted.socket != nullptr; }));
    EXPECT_FALSE(accepted.wasSsl);
    client.write("GET / HTTP/1.1\r\n");
    // The request line is 14 characters plus CR and LF, 16 bytes in all.
    ASSERT_TRUE(waitUntil([&] { return accepted.socket->bytesAvailable() >= 16; }));
    EXPECT_EQ(accepted.socket->readAll(), QByteArray("GET / HTTP/1.1\r\n"));
}

TEST(TcpListenerTest, AcceptedSocketsOutliveTheListener)
{
    // Declared before the block, so that the accepted socket and the client outlive the listener.
    Accepted accepted;
    QTcpSocket client;
    {
        TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), QSslCertificate(),
                             QSslKey());
        collect(&listener, &accepted);
        client.connectToHost(QStringLiteral("127.0.0.1"), listener.serverPort());
        ASSERT_TRUE(waitUntil([&] { return accepted.socket != nullptr; }));
    }
    // Sent only after the listener is gone, so the byte shows that the accepted socket still works
    // on its own.
    client.write("x");
    ASSERT_TRUE(waitUntil([&] { return accepted.socket->bytesAvailable() >= 1; }));
    EXPECT_EQ(accepted.socket->state(), QAbstractSocket::ConnectedState);
}

TEST(TcpListenerTest, BracketedIpv6Literal)
{
    // Only where the machine has IPv6 loopback.
    QTcpServer probe;
    // An ordinary QTcpServer tries the address first, so a machine without IPv6 skips the test
    // instead of failing it.
    if (!probe.listen(QHostAddress::LocalHostIPv6, 0))
        GTEST_SKIP() << "no IPv6 loopback";
    probe.close();
    // The brackets belong to the host and port notation and not to the address, so the listener
    // has to bind to plain ::1.
    TcpListener listener(HostPort(QStringLiteral("[::1]"), 0), QSslCertificate(), QSslKey());
    EXPECT_EQ(listener.serverAddress(), QHostAddress(QHostAddress::LocalHostIPv6));
}

TEST(TcpListenerDeathTest, ListenFailuresEndTheProcess)
{
    // In this style the test program is started anew for each EXPECT_EXIT instead of only being
    // forked, which avoids trouble with threads that already run in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A host name is never resolved and never turned into "all interfaces".
    EXPECT_EXIT(TcpListener(HostPort(QStringLiteral("localhost"), 0), QSslCertificate(), QSslKey()),
                ::testing::ExitedWithCode(255),
                "Cannot listen on localhost:0\\. Error from QTcpServer: ");
    EXPECT_EXIT(
        TcpListener(HostPort(QStringLiteral("not an address"), 0), QSslCertificate(), QSslKey()),
        ::testing::ExitedWithCode(255), "Cannot listen on not an address:0\\.");
    // An empty host is refused as well and not read as a wish to listen everywhere.
    EXPECT_EXIT(TcpListener(HostPort(QString(), 0), QSslCertificate(), QSslKey()),
                ::testing::ExitedWithCode(255), "Cannot listen on :0\\.");

    // Holds a port for as long as the test runs, so that a second bind to the same address and
    // port has to fail.
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    EXPECT_EXIT(TcpListener(HostPort(QStringLiteral("127.0.0.1"), occupant.serverPort()),
                            QSslCertificate(), QSslKey()),
                ::testing::ExitedWithCode(255),
                // The child runs the test anew with its own occupant, hence any port.
                "Cannot listen on 127\\.0\\.0\\.1:[0-9]+\\. Error from QTcpServer: .*in use");
}
