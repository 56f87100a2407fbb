/*
 * Checks which certificate SslCertificateManager settles on, what it logs and stores on the way,
 * and how a running listener follows a change. The first three tests each build a manager over an
 * EngineFixture whose properties were prepared beforehand, then compare the chosen certificate,
 * the exact log lines and the stored self-signed pair. The listener test keeps one manager alive
 * while options change, with ListenerHarness turning each changed signal into a new listener on
 * the same port. The last test runs a child process, because the outcome it looks for is the end
 * of the process, and then reads the child's database itself.
 */
#include "TlsTestSupport.h"

#include "EngineImpl.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "SslCertificateManager.h"
#include "TcpListener.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <vector>

#include "impl/StorageImpl.h"

using namespace server_core_test;
using engine_test::EngineFixture;

namespace {

// These texts are compared with whole captured messages, and the lists built from them also fix
// the order, so rewording a log line in the manager fails the tests here. The last test repeats
// two of them as plain literals to search a child's output.
const QString kCreating = QStringLiteral("Creating a new self-signed SSL certificate...");
const QString kCreated = QStringLiteral("A new self-signed SSL certificate created successfully.");
const QString kReading
    = QStringLiteral("Reading the saved self-signed SSL certificate from local storage...");
const QString kRead
    = QStringLiteral("The saved self-signed SSL certificate successfully read from local storage.");
const QString kInvalidSaved
    = QStringLiteral("Invalid self-signed SSL certificate from local storage. Creating new one.");
const QString kConfiguredLoaded
    = QStringLiteral("SSL certificate loaded successfully from ServerSslOptions");
// One text covers every way the configured pair can fail: wrong or absent password, broken
// certificate, foreign key or no data. The cases below therefore can't tell these causes apart by
// the log.
const QString kConfiguredBroken
    = QStringLiteral("Cannot create SSL certificate from ServerSslOptions");

// Asks the fixture on each call, so no engine pointer is held across fixture.restart().
ServerPropertyEngine *properties(const EngineFixture &fixture)
{
    return fixture.engine()->serverPropertyEngine();
}

// The key goes in as PEM without a pass phrase, which is why savedSelfSigned can load it back with
// an empty one.
void saveSelfSigned(const EngineFixture &fixture, const SslCertificate &certificate)
{
    properties(fixture)->setSelfSignedSslCertificateOptions(SelfSignedSslCertificateOptions(
        certificate.certificate().toPem(), certificate.privateKey().toPem()));
}

// What the stored self-signed property reads back as.
SslCertificate savedSelfSigned(const EngineFixture &fixture)
{
    const SelfSignedSslCertificateOptions saved
        = properties(fixture)->selfSignedSslCertificateOptions();
    // With nothing stored the result is a null certificate, so a comparison with a real one fails
    // as an ordinary expectation.
    if (saved.isNull())
        return SslCertificate();
    return loadSslCertificateFromPem(saved.caCertificateInPem(), saved.privateKeyInPem(),
                                     QByteArray(), nullptr);
}

// Takes bytes because the PEM texts and pass phrases of the tests are QByteArray, while the
// options hold QString. PEM is plain ASCII, so the conversion leaves it unchanged.
ServerSslOptions configuredOptions(bool on, const QByteArray &certificatePem,
                                   const QByteArray &keyPem, const QByteArray &passPhrase)
{
    return ServerSslOptions(on, QString::fromUtf8(certificatePem), QString::fromUtf8(keyPem),
                            QString::fromUtf8(passPhrase));
}

// What the server object does with the manager: one listener on a fixed
// address, replaced whenever the manager reports a change. Accepted sockets
// outlive the listener that accepted them.
class ListenerHarness : public QObject
{
public:
    // Only subscribes to the manager; no listener exists until restart() is called once by hand.
    // Both objects live in one thread, so restart() later runs inside the emission of changed,
    // before the emitting call returns.
    explicit ListenerHarness(SslCertificateManager *manager)
        : m_manager(manager)
    {
        connect(manager, &SslCertificateManager::changed, this, &ListenerHarness::restart);
    }

    void restart()
    {
        // The old listener has to be gone before the new one is constructed. The assignment below
        // would destroy it only after the new one had tried to bind a port that is still taken.
        m_listener.reset();
        const SslCertificate &certificate = m_manager->sslCertificate();
        m_listener
            = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), m_port),
                                            certificate.certificate(), certificate.privateKey());
        // The first call passes port 0 and the system picks a free one, say 50123. That number is
        // kept here, so later calls bind 50123 again and clients can go on using the same address.
        m_port = m_listener->serverPort();
        // The harness becomes the owner of each accepted socket, in order of arrival. The
        // connection itself ends with the listener that sends the signal, so each new listener
        // needs its own.
        connect(m_listener.get(), &TcpListener::newConnection, this,
                [this](QTcpSocket *socket) { m_accepted.emplace_back(socket); });
        // The first call by hand counts too, so tests compare differences and not the total.
        ++m_restarts;
    }

    quint16 port() const { return m_port; }
    int restarts() const { return m_restarts; }
    const std::vector<std::unique_ptr<QTcpSocket>> &accepted() const { return m_accepted; }

private:
    // Not owned. The tests declare the manager before the harness, so it is destroyed after it.
    SslCertificateManager *m_manager;
    std::unique_ptr<TcpListener> m_listener;
    quint16 m_port = 0;
    int m_restarts = 0;
    std::vector<std::unique_ptr<QTcpSocket>> m_accepted;
};

// Bytes written by the server side of an accepted connection arrive at its
// client: the connection survived.
bool serverReaches(QTcpSocket *serverSide, QSslSocket *client, const QByteArray &bytes)
{
    if (serverSide->state() != QAbstractSocket::ConnectedState)
        return false;
    serverSide->write(bytes);
    QByteArray received;
    // Both ends of the connection live in this thread, so the bytes move only while the wait
    // serves the event loop. They may come in pieces and are therefore collected. The wait ends on
    // at least the expected size, and surplus or different bytes then fail the comparison below.
    const bool arrived = waitUntil([&] {
        received += client->readAll();
        return received.size() >= bytes.size();
    });
    return arrived && received == bytes;
}

} // namespace

TEST(SslCertificateManagerTest, EmptyDatabaseGetsSelfSignedCertificateThatSurvivesRestart)
{
    EngineFixture fixture;
    ASSERT_TRUE(properties(fixture)->selfSignedSslCertificateOptions().isNull());

    SslCertificate first;
    {
        LogCapture log;
        SslCertificateManager manager(fixture.engine(), nullptr);
        // Copied out, because the manager ends with this block while the certificate is needed for
        // the comparison after the restart.
        first = manager.sslCertificate();
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(log.messages(QtDebugMsg), QStringList({kCreating, kCreated}));
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty())
            << log.messages().join('\n').toStdString();
        EXPECT_EQ(savedSelfSigned(fixture), first);
        EXPECT_EQ(first.privateKey().algorithm(), QSsl::Rsa);
        EXPECT_EQ(first.privateKey().length(), 4096);
    }

    fixture.restart();
    LogCapture log;
    SslCertificateManager manager(fixture.engine(), nullptr);
    EXPECT_EQ(manager.sslCertificate(), first);
    EXPECT_EQ(log.messages(QtDebugMsg), QStringList({kReading, kRead}));
    EXPECT_EQ(log.count(kCreating), 0);

    // The listener of the restarted server presents the very certificate the
    // first run made.
    ListenerHarness harness(&manager);
    // The manager settled its certificate before the harness subscribed, so the first listener has
    // to be opened explicitly.
    harness.restart();
    TlsClient client;
    ASSERT_TRUE(client.connectTo(harness.port()));
    EXPECT_EQ(client.peerFingerprint(), fingerprint(first.certificate()));
}

TEST(SslCertificateManagerTest, ConfiguredCertificateIsUsedOnlyWhenOnAndUsable)
{
    const ConfiguredCertificate &configured = configuredCertificate();
    ASSERT_FALSE(configured.loaded.isNull());
    const SslCertificate &selfSigned = sharedSelfSignedCertificate();
    ASSERT_FALSE(selfSigned.isNull());

    struct Case
    {
        const char *name;
        ServerSslOptions options;
        bool expectConfigured;
        QStringList debugLines;
        QStringList criticalLines;
    };
    // A readable key without encryption, so the empty pass phrase passed with it is right. What
    // makes that case fail is only that the key doesn't belong to the certificate.
    const QByteArray otherKeyPem = selfSigned.privateKey().toPem();
    const Case cases[] = {
        {"never set", ServerSslOptions(), false, {kReading, kRead}, {}},
        {"valid but switched off",
         configuredOptions(false, configured.certificatePem, configured.encryptedKeyPem,
                           configured.passPhrase),
         false,
         {kReading, kRead},
         {}},
        {"valid",
         configuredOptions(true, configured.certificatePem, configured.encryptedKeyPem,
                           configured.passPhrase),
         true,
         {kConfiguredLoaded},
         {}},
        {"wrong password",
         configuredOptions(true, configured.certificatePem, configured.encryptedKeyPem, "wrong"),
         false,
         {kReading, kRead},
         {kConfiguredBroken}},
        {"no password for an encrypted key",
         configuredOptions(true, configured.certificatePem, configured.encryptedKeyPem, ""),
         false,
         {kReading, kRead},
         {kConfiguredBroken}},
        {"broken certificate",
         configuredOptions(true, "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n",
                           configured.encryptedKeyPem, configured.passPhrase),
         false,
         {kReading, kRead},
         {kConfiguredBroken}},
        {"key of another pair",
         configuredOptions(true, configured.certificatePem, otherKeyPem, ""),
         false,
         {kReading, kRead},
         {kConfiguredBroken}},
        {"switched on without data",
         configuredOptions(true, "", "", ""),
         false,
         {kReading, kRead},
         {kConfiguredBroken}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture fixture;
        // Stored in advance so that falling back means reading, not creating. Each case that
        // doesn't end with the configured certificate thus expects the reading and read lines.
        saveSelfSigned(fixture, selfSigned);
        // The "never set" case leaves the property untouched, as on a server where nobody
        // configured a certificate.
        if (!c.options.isNull())
            properties(fixture)->setServerSslOptions(c.options);

        // Capturing starts after the properties are set, so that the lists hold what is logged
        // from the manager's construction on.
        LogCapture log;
        SslCertificateManager manager(fixture.engine(), nullptr);
        EXPECT_EQ(manager.sslCertificate(), c.expectConfigured ? configured.loaded : selfSigned);
        EXPECT_EQ(log.messages(QtDebugMsg), c.debugLines);
        EXPECT_EQ(log.messages(QtCriticalMsg), c.criticalLines);
        // The stored certificate was reused, never replaced.
        EXPECT_EQ(savedSelfSigned(fixture), selfSigned);
        // Neither the key nor its pass phrase reaches the log.
        EXPECT_FALSE(log.contains(QString::fromUtf8(configured.passPhrase)));
        // The words occur in the PEM header of plain and encrypted keys alike, so either form in
        // the log would be caught.
        EXPECT_FALSE(log.contains(QStringLiteral("PRIVATE KEY")));
    }
}

TEST(SslCertificateManagerTest, UnreadableSavedCertificateIsReplaced)
{
    const SslCertificate &selfSigned = sharedSelfSignedCertificate();
    struct Case
    {
        const char *name;
        QByteArray certificatePem;
        QByteArray keyPem;
    };
    // Each pair fails for a different reason: an unreadable certificate, no key, and two readable
    // halves that don't match. All three must lead to the same replacement.
    const Case cases[] = {
        {"certificate garbled", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n",
         selfSigned.privateKey().toPem()},
        {"key missing", selfSigned.certificate().toPem(), QByteArray()},
        // Readable on its own, but not the certificate's key.
        {"key of another certificate", selfSigned.certificate().toPem(),
         makeTestCertificate(TestKeyType::Rsa2048, QStringLiteral("/CN=other")).keyPem},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture fixture;
        properties(fixture)->setSelfSignedSslCertificateOptions(
            SelfSignedSslCertificateOptions(c.certificatePem, c.keyPem));

        LogCapture log;
        SslCertificateManager manager(fixture.engine(), nullptr);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList({kInvalidSaved}));
        EXPECT_EQ(log.messages(QtDebugMsg), QStringList({kReading, kCreating, kCreated}));
        ASSERT_FALSE(manager.sslCertificate().isNull());
        // A whole new pair is expected even where the stored certificate itself was fine and only
        // its key was missing or foreign.
        EXPECT_NE(manager.sslCertificate(), selfSigned);
        // The replacement must also have been written back, or the next start would meet the same
        // unusable pair.
        EXPECT_EQ(savedSelfSigned(fixture), manager.sslCertificate());
    }
}

TEST(SslCertificateManagerTest, ChangeRestartsListenerAndOpenConnectionsStay)
{
    const ConfiguredCertificate &configured = configuredCertificate();
    ASSERT_FALSE(configured.loaded.isNull());
    const SslCertificate &selfSigned = sharedSelfSignedCertificate();

    EngineFixture fixture;
    saveSelfSigned(fixture, selfSigned);
    SslCertificateManager manager(fixture.engine(), nullptr);
    int changed = 0;
    QObject::connect(&manager, &SslCertificateManager::changed, [&] { ++changed; });
    ListenerHarness harness(&manager);
    harness.restart();
    const quint16 port = harness.port();

    struct Step
    {
        const char *name;
        ServerSslOptions options;
        // Restarts expected from this step alone, not the running total.
        int restarts;
        const SslCertificate *presented;
    };
    const ServerSslOptions valid = configuredOptions(
        true, configured.certificatePem, configured.encryptedKeyPem, configured.passPhrase);
    // The steps build on each other, since they share one fixture and one manager, so their order
    // matters. With the opening restart counted as 1, the harness total after each step is 1, 1,
    // 2, 2, 3.
    const Step steps[] = {
        {"first listener", ServerSslOptions(), 0, &selfSigned},
        {"wrong password: the self-signed one stays, no restart",
         configuredOptions(true, configured.certificatePem, configured.encryptedKeyPem, "nope"), 0,
         &selfSigned},
        {"valid configured certificate", valid, 1, &configured.loaded},
        {"the same options again", valid, 0, &configured.loaded},
        {"switched off again",
         configuredOptions(false, configured.certificatePem, configured.encryptedKeyPem,
                           configured.passPhrase),
         1, &selfSigned},
    };
    std::vector<std::unique_ptr<TlsClient>> clients;
    int byteRound = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const int restartsBefore = harness.restarts();
        changed = 0;
        if (!step.options.isNull())
            properties(fixture)->setServerSslOptions(step.options);
        // Checked without any wait, so the setter must have led to the signal and the new listener
        // by the time it returns.
        EXPECT_EQ(harness.restarts() - restartsBefore, step.restarts);
        EXPECT_EQ(changed, step.restarts);
        EXPECT_EQ(harness.port(), port);
        EXPECT_EQ(manager.sslCertificate(), *step.presented);

        auto client = std::make_unique<TlsClient>();
        ASSERT_TRUE(client->connectTo(port));
        EXPECT_EQ(client->peerFingerprint(), fingerprint(step.presented->certificate()));
        clients.push_back(std::move(client));
        // The server side may accept later than the client connects. Waiting here after each
        // single client keeps both lists in step, so that index i means the same connection in
        // both.
        ASSERT_TRUE(waitUntil([&] { return harness.accepted().size() == clients.size(); }));

        // Every connection opened under an earlier listener still carries data.
        for (size_t i = 0; i < clients.size(); ++i) {
            // The number differs for each check, from 1 to 15 over the five steps, so bytes of an
            // earlier round can't pass for those of this one.
            const QByteArray bytes = QByteArray("round ") + QByteArray::number(++byteRound);
            EXPECT_TRUE(
                serverReaches(harness.accepted().at(i).get(), clients.at(i)->socket(), bytes))
                << "connection " << i;
        }
    }
}

TEST(SslCertificateManagerTest, NoCertificateAtAllEndsTheProcess)
{
    QTemporaryDir directory;
    // OpenSSL with nothing but its null provider can make no key of any kind.
    const QString nullProviderConfig = directory.filePath(QStringLiteral("null-provider.cnf"));
    {
        // The inner block closes the file, and so flushes it, before a child is started that has
        // to read it.
        QFile file(nullProviderConfig);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("openssl_conf = openssl_init\n"
                   "[openssl_init]\nproviders = provider_sect\n"
                   "[provider_sect]\nnull = null_sect\n"
                   "[null_sect]\nactivate = 1\n");
    }
    // One database serves all runs, so their order matters: the failed run must leave nothing
    // behind, the second then creates a certificate, and the third finds it.
    const QString databasePath = directory.filePath(QStringLiteral("server.db"));

    struct Run
    {
        const char *name;
        bool withoutCiphers;
        int exitCode;
        const char *expectedLine;
        bool savedAfterwards;
    };
    const Run runs[] = {
        {"no key can be made", true, 1,
         "Cannot create self-signed SSL certificate. Errors: ", false},
        {"first usable start", false, 0, "A new self-signed SSL certificate created successfully.",
         true},
        {"next start", false, 0,
         "The saved self-signed SSL certificate successfully read from local storage.", true},
    };
    QByteArray firstFingerprint;
    for (const Run &run : runs) {
        SCOPED_TRACE(run.name);
        QProcess child;
        // Log lines and printed output are searched as one text, whichever channel the child
        // writes them to.
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set only in the child's environment, so OpenSSL in the test process keeps working
        // normally.
        if (run.withoutCiphers)
            environment.insert(QStringLiteral("OPENSSL_CONF"), nullProviderConfig);
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(QUORIX_CERTIFICATE_CHILD), {databasePath});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return child.state() == QProcess::NotRunning; }, 120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), run.exitCode) << output.toStdString();
        const qsizetype at = output.indexOf(QLatin1String(run.expectedLine));
        ASSERT_GE(at, 0) << output.toStdString();
        if (run.withoutCiphers) {
            // The reasons follow on the same line.
            const QString reasons = output.mid(at + qstrlen(run.expectedLine)).section('\n', 0, 0);
            EXPECT_FALSE(reasons.trimmed().isEmpty()) << output.toStdString();
            // A printed fingerprint would mean the child went on after failing to get a
            // certificate.
            EXPECT_FALSE(output.contains(QStringLiteral("fingerprint"))) << output.toStdString();
        } else {
            // The search text with its trailing space is 12 characters long, which is the offset
            // added below to reach the value itself.
            const qsizetype printed = output.indexOf(QStringLiteral("fingerprint "));
            ASSERT_GE(printed, 0) << output.toStdString();
            // Hides the function of the same name up to the end of this block; the call after the
            // block means the function again.
            const QByteArray fingerprint
                = output.mid(printed + 12).section('\n', 0, 0).trimmed().toLatin1();
            EXPECT_EQ(fingerprint.size(), 64);
            // The first successful run sets the value and the next one must print the same, which
            // shows that the certificate was reused.
            if (firstFingerprint.isEmpty())
                firstFingerprint = fingerprint;
            EXPECT_EQ(fingerprint, firstFingerprint);
        }

        // Opened only after the child has exited, to see what it really left in the database
        // instead of relying on its output.
        StorageImpl *storage = new StorageImpl(databasePath);
        engine_impl::EngineImpl engine(storage, nullptr);
        const SelfSignedSslCertificateOptions saved
            = engine.serverPropertyEngine()->selfSignedSslCertificateOptions();
        EXPECT_EQ(!saved.isNull(), run.savedAfterwards);
        if (!saved.isNull()) {
            const QList<QSslCertificate> certificates
                = QSslCertificate::fromData(saved.caCertificateInPem(), QSsl::Pem);
            ASSERT_EQ(certificates.size(), 1);
            // Ties the stored certificate to the one the child reported. The failed run, which has
            // no fingerprint to compare, doesn't get here as long as it saved nothing.
            EXPECT_EQ(fingerprint(certificates.first()), firstFingerprint);
        }
    }
}
