// New messages posted through the request road against the same messages
// made by the text-message engine directly, in the same run and on the same
// server: 10,000 CreateTextMessageRequests per pass, each handed to
// NetworkMessageProcessor::onNetworkMessage on the main thread together with
// the real TcpConnection of a client that logged in over TLS on 127.0.0.1
// (login check, session touch, permission rule, handler, response handed to
// the connection's socket thread), then 10,000 calls of
// TextMessageEngine::createNewTextMessage with the same data. Each pass is
// committed inside its time. Both go through the same engine, whose events
// the server's fan-out turns into events for the room's one member.
// Decoding the requests is the socket threads' work and stays outside.
//
// "direct_over_processor" is the direct time over the processor's (1.0 =
// the road costs nothing on top); it should stay at 0.5 or above.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QPointer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "ClientType.h"
#include "CreateTextMessageRequest.h"
#include "Engine.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "NetworkMessage.h"
#include "NetworkMessageProcessor.h"
#include "QuorixServer.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TcpConnection.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "serialization/DataFrame.h"

using bench_support::Clock;
using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

constexpr int kMessagesPerPass = 10000;
constexpr qint64 kRoomId = 1;
const QString kUserName = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bench-password");
const QString kText = QStringLiteral("A message of an ordinary length, about as long as most are.");

// The client on a thread of its own, so that reading what the server sends
// takes nothing from the server's main thread. It counts the frames.
class ReadingClient : public QObject
{
public:
    void connectAndLogin(quint16 port)
    {
        m_socket = new QSslSocket(this);
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(m_socket, &QSslSocket::encrypted, this, [this] {
            const LoginRequest login(1, kUserName, kPassword, ClientType::Windows, QString(),
                                     false);
            m_socket->write(DataFrame(login.toByteArray()).toByteArray());
        });
        connect(m_socket, &QSslSocket::readyRead, this, [this] {
            m_buffer.append(m_socket->readAll());
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&m_buffer);
                if (frame.isNull()) {
                    break;
                }
                if (!m_loggedIn) {
                    std::unique_ptr<NetworkMessage> message(
                        NetworkMessage::createFromByteArray(frame.data()));
                    const auto *response = dynamic_cast<const LoginResponse *>(message.get());
                    if (response && response->status() == LoginResponseStatus::Success) {
                        m_loggedIn = true;
                    }
                }
                ++m_frames;
            }
        });
        m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }

    std::atomic<bool> m_loggedIn {false};
    std::atomic<qint64> m_frames {0};

private:
    QSslSocket *m_socket = nullptr;
    QByteArray m_buffer;
};

// Serves the main thread's event loop until the condition holds; false
// after a minute.
bool serveUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 60000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

class Fixture
{
public:
    Fixture()
        : m_path(m_dir.filePath(QStringLiteral("bench.db")))
        , m_core(m_path, HostPort(QStringLiteral("127.0.0.1"), 0))
    {
        Engine *engine = m_core.server()->engine();
        m_userId = engine->userEngine()->nextUserId();
        engine->userEngine()->createUser(User(m_userId, kUserName, User::passwordHash(kPassword),
                                              UserStatus::Active, false, UserProperties(), 1, 1));
        UserToRoomRelationList members;
        members.append(UserToRoomRelation(m_userId, kRoomId, UserToRoomRelationProperties()));
        engine->roomEngine()->createRoom(
            Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1),
            members);
        bench_support::finishPass(m_path);

        m_processor = new NetworkMessageProcessor(m_core.server(), m_core.server());
        QObject::connect(m_core.server(), &QuorixServer::networkMessage, m_processor,
                         &NetworkMessageProcessor::onNetworkMessage);
        // The connection the login arrives on is the one the requests take.
        QObject::connect(m_core.server(), &QuorixServer::networkMessage, m_core.server(),
                         [this](const NetworkMessage &message, TcpConnection *connection) {
                             if (message.type() == NetworkMessageType::LoginRequest) {
                                 m_connection = connection;
                             }
                         });

        m_clientThread.start();
        m_client = new ReadingClient;
        m_client->moveToThread(&m_clientThread);
        const quint16 port = m_core.port();
        QMetaObject::invokeMethod(
            m_client, [client = m_client, port] { client->connectAndLogin(port); },
            Qt::QueuedConnection);
        m_ready = serveUntil([this] { return m_client->m_loggedIn.load(); }) && m_connection;

        const TextMessageProperties properties;
        m_requests.reserve(kMessagesPerPass);
        for (int i = 0; i < kMessagesPerPass; ++i) {
            m_requests.emplace_back(i + 2, kRoomId, 0, TextMessageType::Regular,
                                    TextMarkupType::TextPlain, kText, properties.toByteArray());
        }
    }

    ~Fixture()
    {
        QMetaObject::invokeMethod(m_client, &QObject::deleteLater, Qt::QueuedConnection);
        m_clientThread.quit();
        m_clientThread.wait();
    }

    bool isReady() const { return m_ready; }

    void postThroughProcessor()
    {
        for (const CreateTextMessageRequest &request : m_requests) {
            m_processor->onNetworkMessage(request, m_connection);
        }
        bench_support::commitPass(m_path);
    }

    void createDirectly()
    {
        TextMessageEngine *engine = m_core.server()->engine()->textMessageEngine();
        const TextMessageProperties properties
            = TextMessageProperties::fromByteArray(m_requests.front().properties());
        for (int i = 0; i < kMessagesPerPass; ++i) {
            benchmark::DoNotOptimize(
                engine->createNewTextMessage(m_userId, kRoomId, 0, TextMessageType::Regular,
                                             TextMarkupType::TextPlain, kText, properties));
        }
        bench_support::commitPass(m_path);
    }

    // Everything the passes sent has reached the client: one response per
    // request, one created event per message of either pass.
    bool waitForClient(qint64 passes)
    {
        const qint64 expected = 1 + passes * kMessagesPerPass * 3;
        return serveUntil([&] { return m_client->m_frames.load() >= expected; });
    }

    qint64 storedCount() const
    {
        return m_core.server()->engine()->textMessageEngine()->textMessageCount();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    server_bench_support::BenchServerCore m_core;
    NetworkMessageProcessor *m_processor = nullptr;
    QPointer<TcpConnection> m_connection;
    QThread m_clientThread;
    ReadingClient *m_client = nullptr;
    qint64 m_userId = 0;
    bool m_ready = false;
    std::vector<CreateTextMessageRequest> m_requests;
};

void BM_CreateTextMessageRequests(benchmark::State &state)
{
    // The engine logs each message at debug level; both sides would pay for
    // the same lines.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    Fixture fixture;
    if (!fixture.isReady()) {
        bench_support::failRun(state, "the client did not log in");
        return;
    }
    double processorSeconds = 0;
    double directSeconds = 0;
    qint64 passes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        fixture.postThroughProcessor();
        const auto middle = Clock::now();
        fixture.createDirectly();
        const auto end = Clock::now();
        const double processor = std::chrono::duration<double>(middle - start).count();
        processorSeconds += processor;
        directSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(processor);

        state.PauseTiming();
        ++passes;
        if (!fixture.waitForClient(passes)) {
            bench_support::failRun(state, "the client did not receive every answer");
            break;
        }
        state.ResumeTiming();
    }
    if (fixture.storedCount() != passes * 2 * kMessagesPerPass) {
        bench_support::failRun(state, "not every message was stored");
    }
    const double messages = double(passes) * kMessagesPerPass;
    state.counters["processor_per_s"] = benchmark::Counter(messages / processorSeconds);
    state.counters["direct_per_s"] = benchmark::Counter(messages / directSeconds);
    state.counters["direct_over_processor"] = directSeconds / processorSeconds;
}

BENCHMARK(BM_CreateTextMessageRequests)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
