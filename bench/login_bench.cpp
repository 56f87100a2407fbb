// Logins per second over real TLS on 127.0.0.1: 16 clients at a time, each
// connecting, completing the TLS handshake, sending HandshakeRequest and
// LoginRequest and waiting for the LoginResponse. The reference is the
// number of RSA signatures per second made with the listener's own key on
// one thread: the server completes its TLS handshakes on its main thread,
// one signature each, so that rate bounds how fast clients can log in.
//
// The message processor is not part of this program: the two requests are
// handed to their handlers by a small dispatcher of its own, the way the
// processor hands over login-free requests.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "ClientType.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "HandshakeRequest.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "NetworkMessage.h"
#include "QuorixServer.h"
#include "QuorixServerOptions.h"
#include "RequestHandler.h"
#include "SslCertificateManager.h"
#include "Storage.h"
#include "TcpConnection.h"
#include "TcpListener.h"
#include "User.h"
#include "UserEngine.h"
#include "UserProperties.h"
#include "UserStatus.h"
#include "impl/HandshakeRequestHandler.h"
#include "impl/LoginRequestHandler.h"
#include "serialization/DataFrame.h"

using bench_support::Clock;
using client_server_protocol::HandshakeRequest;
using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

constexpr int kConcurrentClients = 16;
// Spread so that the client side of the handshakes never sets the pace.
constexpr int kClientThreads = 4;
constexpr int kLoginsPerIteration = 256;
constexpr int kSignaturesPerIteration = 256;
constexpr int kKeyExchangesPerIteration = 128;
// The TLS handshakes of the server run on one thread: its main thread.
constexpr int kServerHandshakeThreads = 1;

// The key exchange groups of OpenSSL's built-in default, which clients of
// every platform also lead with: their first key share is X25519. Clients
// left to this machine's system-wide TLS settings lead with P-384 instead.
const QByteArray kDefaultClientGroups = "X25519:P-256:X448:P-521:P-384";

// Each client logs in as a user of its own, as a crowd of people does (the
// sessions of one user would each hear of the others' logins), and none is
// an administrator (administrators hear of everybody's presence).
QString userName(int client)
{
    return QStringLiteral("bench-%1").arg(client);
}
const QString kPassword = QStringLiteral("bench-password");

// One client that logs in over and over until the whole batch is done.
class LoginClient : public QObject
{
public:
    LoginClient(const QString &userName, quint16 port, const QByteArray &groups,
                std::atomic<int> *remaining, std::atomic<int> *completed, std::atomic<int> *failed,
                std::atomic<int> *keyShareBits, std::function<void()> loginEnded)
        : m_userName(userName)
        , m_port(port)
        , m_groups(groups)
        , m_remaining(remaining)
        , m_completed(completed)
        , m_failed(failed)
        , m_keyShareBits(keyShareBits)
        , m_loginEnded(std::move(loginEnded))
    { }

    void next()
    {
        // A batch starts every client, and a client that finished the last
        // login of the batch before has its own next call queued: whichever
        // comes second finds a login in flight.
        if (m_socket || m_remaining->fetch_sub(1) <= 0) {
            return;
        }
        m_buffer.clear();
        m_socket = std::make_unique<QSslSocket>();
        // The clients verify nothing, so they need no trust store: building
        // one per socket would make them slower than the server they load.
        QSslConfiguration configuration = m_socket->sslConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        configuration.setCaCertificates({});
        if (!m_groups.isEmpty()) {
            configuration.setBackendConfigurationOption("Groups", m_groups);
        }
        m_socket->setSslConfiguration(configuration);
        // As real clients do: small requests go out at once rather than
        // waiting for the acknowledgement of the handshake's last flight.
        connect(m_socket.get(), &QSslSocket::connected, this,
                [this] { m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        connect(m_socket.get(), &QSslSocket::encrypted, this, [this] {
            if (m_keyShareBits->load() < 0) {
                // The group the server took the client's key share in: an EC
                // key of its size, or a key of its own kind (X25519).
                const QSslKey share = m_socket->sslConfiguration().ephemeralServerKey();
                m_keyShareBits->store(share.algorithm() == QSsl::Ec ? share.length() : 0);
            }
            send(HandshakeRequest(1, 21, HostPort()));
            send(
                LoginRequest(2, m_userName, kPassword, ClientType::LinuxDesktop, QString(), false));
        });
        connect(m_socket.get(), &QSslSocket::readyRead, this, [this] { read(); });
        connect(m_socket.get(), &QSslSocket::errorOccurred, this, [this] {
            if (m_socket->state() != QAbstractSocket::ConnectedState) {
                finish(false);
            }
        });
        m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_port);
    }

private:
    void send(const NetworkMessage &message)
    {
        m_socket->write(DataFrame(message.toByteArray()).toByteArray());
    }

    void read()
    {
        m_buffer.append(m_socket->readAll());
        for (;;) {
            const DataFrame frame = DataFrame::readFrom(&m_buffer);
            if (frame.isNull()) {
                return;
            }
            std::unique_ptr<NetworkMessage> message(
                NetworkMessage::createFromByteArray(frame.data()));
            if (message && message->type() == NetworkMessageType::LoginResponse) {
                finish(static_cast<const LoginResponse &>(*message).status()
                       == LoginResponseStatus::Success);
                return;
            }
        }
    }

    void finish(bool isLoggedIn)
    {
        if (!m_socket) {
            return;
        }
        (isLoggedIn ? m_completed : m_failed)->fetch_add(1);
        m_loginEnded();
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.release()->deleteLater();
        QTimer::singleShot(0, this, [this] { next(); });
    }

    QString m_userName;
    quint16 m_port;
    QByteArray m_groups;
    std::atomic<int> *m_remaining;
    std::atomic<int> *m_completed;
    std::atomic<int> *m_failed;
    std::atomic<int> *m_keyShareBits;
    std::function<void()> m_loginEnded;
    std::unique_ptr<QSslSocket> m_socket;
    QByteArray m_buffer;
};

// The clients live on threads of their own, so that their side of the TLS
// work does not take the server's main thread.
class ClientThread
{
public:
    ClientThread(quint16 port, const QByteArray &groups)
        : m_threads(kClientThreads)
    {
        for (QThread &thread : m_threads) {
            thread.start();
        }
        for (int i = 0; i < kConcurrentClients; ++i) {
            auto client = std::make_unique<LoginClient>(userName(i), port, groups, &m_remaining,
                                                        &m_completed, &m_failed, &m_keyShareBits,
                                                        [this] { onLoginEnded(); });
            client->moveToThread(&m_threads[size_t(i % kClientThreads)]);
            m_clients.push_back(std::move(client));
        }
    }

    ~ClientThread()
    {
        for (auto &client : m_clients) {
            QMetaObject::invokeMethod(client.release(), &QObject::deleteLater,
                                      Qt::QueuedConnection);
        }
        for (QThread &thread : m_threads) {
            thread.quit();
            thread.wait();
        }
    }

    // Serves the server's event loop until every login of the batch is
    // answered; false when some failed.
    bool runBatch(int logins)
    {
        m_completed = 0;
        m_failed = 0;
        m_target = logins;
        m_remaining = logins;
        // The server's thread waits in its event loop, as it does in service,
        // rather than spinning or waking for checks: the client that ends the
        // batch's last login stops the loop.
        QEventLoop loop;
        m_loop = &loop;
        for (auto &client : m_clients) {
            QMetaObject::invokeMethod(
                client.get(), [c = client.get()] { c->next(); }, Qt::QueuedConnection);
        }
        loop.exec();
        m_loop = nullptr;
        return m_failed == 0;
    }

    // The group of the clients' key shares as the first login saw it; null
    // before any login.
    const char *keyShareGroup() const
    {
        switch (m_keyShareBits.load()) {
        case 0:
            return "X25519";
        case 256:
            return "P-256";
        case 384:
            return "P-384";
        case 521:
            return "P-521";
        default:
            return nullptr;
        }
    }

private:
    // On a client thread, after a login's counter went up.
    void onLoginEnded()
    {
        if (m_completed + m_failed == m_target) {
            QMetaObject::invokeMethod(m_loop.load(), &QEventLoop::quit, Qt::QueuedConnection);
        }
    }

    std::vector<QThread> m_threads;
    std::vector<std::unique_ptr<LoginClient>> m_clients;
    std::atomic<int> m_remaining {0};
    std::atomic<int> m_completed {0};
    std::atomic<int> m_failed {0};
    std::atomic<int> m_target {0};
    std::atomic<QEventLoop *> m_loop {nullptr};
    std::atomic<int> m_keyShareBits {-1};
};

// The listener's key as OpenSSL holds it, signing what TLS 1.3 signs with
// an RSA key: RSA-PSS over SHA-256.
class ListenerKeySigner
{
public:
    explicit ListenerKeySigner(const QSslKey &key)
    {
        const QByteArray pem = key.toPem();
        BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
        m_key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        m_signature.resize(1024);
    }
    ~ListenerKeySigner() { EVP_PKEY_free(m_key); }

    int bits() const { return m_key ? EVP_PKEY_get_bits(m_key) : 0; }

    // With freshCopy the key is first copied into a new key object, which
    // has to derive its Montgomery and blinding values again on first use,
    // as a key handed anew to each TLS context does.
    bool sign(bool freshCopy = false)
    {
        EVP_PKEY *key = freshCopy ? EVP_PKEY_dup(m_key) : m_key;
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        EVP_PKEY_CTX *keyContext = nullptr;
        bool ok = EVP_DigestSignInit(context, &keyContext, EVP_sha256(), nullptr, key) == 1
            && EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING) == 1;
        size_t length = m_signature.size();
        ok = ok
            && EVP_DigestSign(context, m_signature.data(), &length, m_transcript,
                              sizeof m_transcript)
                == 1;
        EVP_MD_CTX_free(context);
        if (freshCopy) {
            EVP_PKEY_free(key);
        }
        return ok;
    }

private:
    EVP_PKEY *m_key = nullptr;
    std::vector<unsigned char> m_signature;
    unsigned char m_transcript[130] = {};
};

// The server's part of one TLS 1.3 key exchange for a group: a key pair of
// its own made for the handshake, the client's share read from its encoded
// form, the shared secret derived. This is what a client's choice of group
// costs the server on every handshake, whatever else it does.
class ServerKeyExchange
{
public:
    explicit ServerKeyExchange(const char *group)
        : m_group(group)
        , m_isX25519(qstrcmp(group, "X25519") == 0)
    {
        EVP_PKEY *client = generate();
        if (client) {
            unsigned char *encoded = nullptr;
            const size_t length = EVP_PKEY_get1_encoded_public_key(client, &encoded);
            m_clientShare.assign(encoded, encoded + length);
            OPENSSL_free(encoded);
            EVP_PKEY_free(client);
        }
    }

    const char *group() const { return m_group; }

    bool run()
    {
        EVP_PKEY *own = generate();
        unsigned char *ownShare = nullptr;
        bool ok = own && EVP_PKEY_get1_encoded_public_key(own, &ownShare) > 0;
        OPENSSL_free(ownShare);
        // The client's share becomes a key of the same group, as the server
        // reads it from the ClientHello.
        EVP_PKEY *client = ok ? EVP_PKEY_new() : nullptr;
        ok = client && EVP_PKEY_copy_parameters(client, own) == 1
            && EVP_PKEY_set1_encoded_public_key(client, m_clientShare.data(), m_clientShare.size())
                == 1;
        EVP_PKEY_CTX *context = ok ? EVP_PKEY_CTX_new_from_pkey(nullptr, own, nullptr) : nullptr;
        size_t length = sizeof m_secret;
        ok = context && EVP_PKEY_derive_init(context) == 1
            && EVP_PKEY_derive_set_peer(context, client) == 1
            && EVP_PKEY_derive(context, m_secret, &length) == 1;
        EVP_PKEY_CTX_free(context);
        EVP_PKEY_free(client);
        EVP_PKEY_free(own);
        return ok;
    }

private:
    EVP_PKEY *generate() const
    {
        EVP_PKEY_CTX *context
            = EVP_PKEY_CTX_new_from_name(nullptr, m_isX25519 ? "X25519" : "EC", nullptr);
        EVP_PKEY *key = nullptr;
        if (!context || EVP_PKEY_keygen_init(context) != 1
            || (!m_isX25519 && EVP_PKEY_CTX_set_group_name(context, m_group) != 1)
            || EVP_PKEY_keygen(context, &key) != 1) {
            key = nullptr;
        }
        EVP_PKEY_CTX_free(context);
        return key;
    }

    const char *m_group;
    bool m_isX25519;
    std::vector<unsigned char> m_clientShare;
    unsigned char m_secret[128] = {};
};

double threadCpuSeconds()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

void loginsAgainstListenerKeySignatures(benchmark::State &state)
{
    const QString path = bench_support::benchFolder() + QStringLiteral("/login_bench.db");
    QFile::remove(path);
    Storage *cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> engine = bench_support::engineOverCache(path, &cache);
    for (int i = 0; i < kConcurrentClients; ++i) {
        engine->userEngine()->createUser(User(engine->userEngine()->nextUserId(), userName(i),
                                              User::passwordHash(kPassword), UserStatus::Active,
                                              false, UserProperties(), 1000, 1000));
    }
    // The server makes its own 4096-bit listener key here, as on a first
    // start.
    const QuorixServerOptions options(
        HostPort(QStringLiteral("127.0.0.1"), 0), false,
        QDir(bench_support::benchFolder()).filePath(QStringLiteral("login_bench_attachments")),
        1800, 604800);
    auto server = std::make_unique<QuorixServer>(options, engine.get(), nullptr);
    server->restart();
    QObject::connect(server.get(), &QuorixServer::networkMessage, server.get(),
                     [&server](const NetworkMessage &message, TcpConnection *connection) {
                         RequestHandler *handler = nullptr;
                         if (message.type() == NetworkMessageType::HandshakeRequest) {
                             handler = new network_message_processor_impl::HandshakeRequestHandler(
                                 static_cast<const HandshakeRequest &>(message));
                         } else if (message.type() == NetworkMessageType::LoginRequest) {
                             handler = new network_message_processor_impl::LoginRequestHandler(
                                 static_cast<const LoginRequest &>(message));
                         }
                         if (handler) {
                             handler->init(-1, QByteArray(), server.get(), connection);
                             QObject::connect(handler, &RequestHandler::responseCreated, connection,
                                              &TcpConnection::sendToClientWithDeletion);
                             handler->start();
                         }
                     });

    ListenerKeySigner signer(server->sslCertificateManager()->sslCertificate().privateKey());
    if (signer.bits() != 4096) {
        bench_support::failRun(state, "the listener's key is not RSA-4096");
        return;
    }
    const bool isSystemDefaultClients = state.range(0) == 1;
    ClientThread clients(server->tcpListener()->serverPort(),
                         isSystemDefaultClients ? QByteArray() : kDefaultClientGroups);
    // One batch unmeasured: the first connections pay for lazy set-up.
    if (!clients.runBatch(kConcurrentClients)) {
        bench_support::failRun(state, "a warm-up login failed");
        return;
    }
    if (!clients.keyShareGroup()) {
        bench_support::failRun(state, "the clients' key shares are of an unknown group");
        return;
    }
    ServerKeyExchange keyExchange(clients.keyShareGroup());
    state.SetLabel(
        QStringLiteral("%1 (%2 key share)")
            .arg(QLatin1String(isSystemDefaultClients ? "clients with the system's TLS settings"
                                                      : "clients with OpenSSL's default groups"),
                 QLatin1String(keyExchange.group()))
            .toStdString());

    double loginSeconds = 0;
    double signSeconds = 0;
    double freshSignSeconds = 0;
    double mainThreadCpuSeconds = 0;
    double keyExchangeSeconds = 0;
    qint64 keyExchanges = 0;
    qint64 logins = 0;
    qint64 signatures = 0;
    // The signatures of each iteration are made half before and half after
    // its logins, so that both rates see the machine alike; each iteration
    // gives one ratio, and the median of them is the figure, which one
    // iteration slowed by something else on the machine does not move.
    const auto signBatch = [&signer](int count, bool freshCopy, double *seconds) {
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            if (!signer.sign(freshCopy)) {
                return false;
            }
        }
        *seconds += bench_support::secondsSince(start);
        return true;
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        double iterationSignSeconds = 0;
        if (!signBatch(kSignaturesPerIteration / 2, false, &iterationSignSeconds)) {
            bench_support::failRun(state, "signing failed");
            return;
        }
        const auto loginStart = Clock::now();
        const double cpuStart = threadCpuSeconds();
        if (!clients.runBatch(kLoginsPerIteration)) {
            bench_support::failRun(state, "a login failed");
            return;
        }
        const double seconds = bench_support::secondsSince(loginStart);
        mainThreadCpuSeconds += threadCpuSeconds() - cpuStart;
        loginSeconds += seconds;
        logins += kLoginsPerIteration;
        state.SetIterationTime(seconds);
        if (!signBatch(kSignaturesPerIteration - kSignaturesPerIteration / 2, false,
                       &iterationSignSeconds)
            || !signBatch(kSignaturesPerIteration, true, &freshSignSeconds)) {
            bench_support::failRun(state, "signing failed");
            return;
        }
        signSeconds += iterationSignSeconds;
        signatures += kSignaturesPerIteration;
        const auto keyExchangeStart = Clock::now();
        for (int i = 0; i < kKeyExchangesPerIteration; ++i) {
            if (!keyExchange.run()) {
                bench_support::failRun(state, "a key exchange failed");
                return;
            }
        }
        keyExchangeSeconds += bench_support::secondsSince(keyExchangeStart);
        keyExchanges += kKeyExchangesPerIteration;
        ratios.push_back(
            (kLoginsPerIteration / seconds)
            / (kSignaturesPerIteration / iterationSignSeconds * kServerHandshakeThreads));
    }
    const double loginsPerSecond = double(logins) / loginSeconds;
    const double signaturesPerSecond = double(signatures) / signSeconds;
    state.counters["logins_per_s"] = loginsPerSecond;
    state.counters["rsa4096_signs_per_s"] = signaturesPerSecond;
    state.counters["rsa4096_fresh_key_signs_per_s"] = double(signatures) / freshSignSeconds;
    // The server's main thread, where every TLS handshake runs: its time per
    // login against the time of one signature.
    state.counters["main_thread_cpu_ms_per_login"] = mainThreadCpuSeconds * 1000 / double(logins);
    state.counters["handshake_threads"] = kServerHandshakeThreads;
    // What a login's main-thread time is made of: the signature, the
    // server's part of the key exchange in the group the clients' key shares
    // came in (their choice: the server takes any share as it comes), and
    // everything else. The ceiling is the ratio logins would reach if that
    // everything else took no time at all.
    const double signatureMs = 1000 / signaturesPerSecond;
    const double keyExchangeMs = keyExchangeSeconds * 1000 / double(keyExchanges);
    state.counters["signature_ms"] = signatureMs;
    state.counters["key_exchange_ms"] = keyExchangeMs;
    state.counters["main_thread_cpu_ms_per_login_beyond_both"]
        = state.counters["main_thread_cpu_ms_per_login"] - signatureMs - keyExchangeMs;
    state.counters["logins_over_signs_ceiling"] = signatureMs / (signatureMs + keyExchangeMs);
    // Of the whole run, and the median of the iterations' own ratios.
    state.counters["logins_over_signs_total"]
        = loginsPerSecond / (signaturesPerSecond * kServerHandshakeThreads);
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    state.counters["logins_over_signs"]
        = ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    bench_support::checkAtLeast(isSystemDefaultClients
                                    ? "logins over signatures, clients with the system's TLS "
                                      "settings"
                                    : "logins over signatures, clients with OpenSSL's default "
                                      "groups (X25519 key share)",
                                state.counters["logins_over_signs"], 0.8);

    // Sessions and connections end before the engine their preserver uses.
    server.reset();
    engine.reset();
    QFile::remove(path);
}

BENCHMARK(loginsAgainstListenerKeySignatures)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// The server's debug lines go nowhere here: printing one per connection
// and session to a terminal would be what is measured.
void quietMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietMessageHandler);
    return bench_support::runBenchmarks(argc, argv);
}
