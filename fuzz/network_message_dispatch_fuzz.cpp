// Arbitrary frame data decoded into a message and dispatched as if it had
// arrived on three connections: one bound to no session, one of a plain
// user and one of an administrator. Besides not crashing or leaking (ASan),
// every message gets at most one answer on its own connection: at most one
// response or error event, never both, and a response carries the id of a
// request sent on that connection and not answered yet (a login against a
// directory answers in a later pass, while other inputs run). Options that
// name a host are pinned to the loopback address, so that a fuzzed name never
// reaches the resolver.
//
// With QUORIX_WRITE_SEEDS=<dir> the target writes one sample of every class a
// client may send, and a few messages about the harness's own users and
// room, into <dir> and exits: fuzz/corpus/<target>/ is made so.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSharedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "EngineImpl.h"
#include "HandshakeRequest.h"
#include "LoginRequest.h"
#include "NetworkMessage.h"
#include "NetworkMessageProcessor.h"
#include "PingRequest.h"
#include "QuorixServer.h"
#include "Request.h"
#include "Response.h"
#include "Room.h"
#include "RoomEngine.h"
#include "SendInviteRequest.h"
#include "ServerErrorEvent.h"
#include "ServerFuzzWorld.h"
#include "ServerHealthRequest.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "SetBasicGlobalPermissionsRequest.h"
#include "SetDirectoryServerOptionsRequest.h"
#include "SetSmtpServerOptionsRequest.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TypingStateBroadcast.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "impl/MessageCodec.h"
#include "impl/MessageRegistry.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"

using namespace client_server_protocol;
using server_fuzz::check;

namespace {

constexpr qint64 kPlainUser = 1;
constexpr qint64 kAdmin = 2;
constexpr qint64 kRoom = 10;

// What a client can send: requests, the relayed broadcasts, commands and
// event, and a response it has no business sending.
bool isClientSent(const NetworkMessage &message)
{
    switch (message.type().value()) {
    case NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast:
    case NetworkMessageType::CameraSnapshotBroadcast:
    case NetworkMessageType::TypingStateBroadcast:
    case NetworkMessageType::NotifyScreenSharingFinishedCommand:
    case NetworkMessageType::SvcVideoFrameEventConfirmationCommand:
    case NetworkMessageType::RemoteUserInputEvent:
    case NetworkMessageType::LoginResponse:
        return true;
    default:
        return message.isRequest();
    }
}

void writeSeed(const QString &dir, const QString &name, const NetworkMessage &message)
{
    QFile file(dir + QLatin1Char('/') + name);
    check(file.open(QIODevice::WriteOnly));
    file.write(message.toByteArray());
}

void writeSeeds(const QString &dir)
{
    QDir().mkpath(dir);
#define WRITE_SEED(Class, ErrorResponseClass) \
    { \
        const Class sample = client_server_protocol_impl::MessageCodec<Class>::sample(); \
        if (isClientSent(sample)) { \
            writeSeed(dir, QStringLiteral(#Class), sample); \
        } \
    }
    QUORIX_MESSAGE_CLASSES(WRITE_SEED)
#undef WRITE_SEED
    writeSeed(dir, QStringLiteral("harness_handshake"),
              HandshakeRequest(1, 21, HostPort(QStringLiteral("127.0.0.1"), 6000)));
    writeSeed(dir, QStringLiteral("harness_ping"), PingRequest(2, 1000, 12));
    writeSeed(dir, QStringLiteral("harness_login"),
              LoginRequest(3, QStringLiteral("user"), QStringLiteral("hash-of-user"),
                           ClientType::Windows, QString(), false));
    writeSeed(dir, QStringLiteral("harness_server_health"), ServerHealthRequest(4));
    writeSeed(dir, QStringLiteral("harness_invite"), SendInviteRequest(5, kRoom, kAdmin));
    writeSeed(dir, QStringLiteral("harness_typing"),
              TypingStateBroadcast(kPlainUser, kRoom, true, -1));
}

bool isLoopbackHost(const QString &host)
{
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The message with any host it names moved to the loopback address; null
// when it names none.
std::unique_ptr<NetworkMessage> pinnedToLoopback(const NetworkMessage &message)
{
    const QString loopback = QStringLiteral("127.0.0.1");
    if (const auto *request = dynamic_cast<const SetDirectoryServerOptionsRequest *>(&message)) {
        const DirectoryServerOptions &o = request->directoryServerOptions();
        if (request->isNull() || isLoopbackHost(o.hostPort().host())) {
            return nullptr;
        }
        return std::make_unique<SetDirectoryServerOptionsRequest>(
            request->requestId(),
            DirectoryServerOptions(o.isDirectoryServerEnabled(),
                                   HostPort(loopback, o.hostPort().port()), o.isSslEnabled(),
                                   o.adminDn(), o.adminPassword(), o.baseDnForUserAuth(),
                                   o.attrNameForUserAuth(), o.isUserSyncEnabled(),
                                   o.userSyncIntervalInMillis(), o.fieldMapping()),
            request->changeAdminPassword());
    }
    if (const auto *request = dynamic_cast<const SetSmtpServerOptionsRequest *>(&message)) {
        const SmtpServerOptions &o = request->smtpServerOptions();
        if (request->isNull() || isLoopbackHost(o.smtpServerHost())) {
            return nullptr;
        }
        return std::make_unique<SetSmtpServerOptionsRequest>(
            request->requestId(),
            SmtpServerOptions(loopback, o.smtpServerPort(), o.userName(), o.password(),
                              o.senderEmail(), o.senderDisplayName(), o.useSmtpsProtocol(),
                              o.isUnencryptedSmtpConnectionAllowed()));
    }
    return nullptr;
}

// One client connection as the server sees it, bound to a session of its
// user, or to none when that is 0, with what the server sent on it.
struct Peer
{
    qint64 userId = 0;
    std::unique_ptr<QTcpSocket> client;
    QPointer<TcpConnection> connection;
    std::vector<QSharedPointer<NetworkMessage>> sent;
    // The ids of requests sent on it that have had no answer yet.
    std::multiset<qint32> unanswered;
};

struct Harness : server_fuzz::ServerFuzzWorld
{
    Harness()
        : ServerFuzzWorld("network_message_dispatch_fuzz", false)
    {
        ensureUsers();
        engine->roomEngine()->createRoom(
            Room(kRoom, RoomType::Public, QStringLiteral("general"), RoomProperties(), 3000, 3001),
            UserToRoomRelationList({UserToRoomRelation(kPlainUser, kRoom, {}),
                                    UserToRoomRelation(kAdmin, kRoom, {})}));

        startServer();
        peers[1].userId = kPlainUser;
        peers[2].userId = kAdmin;
    }

    // Earlier inputs may have changed or deleted the two users.
    void ensureUsers()
    {
        const User expected[] = {
            User(kPlainUser, QStringLiteral("user"), QStringLiteral("hash-of-user"),
                 UserStatus::Active, false, UserProperties(), 1001, 2001),
            User(kAdmin, QStringLiteral("admin"), QStringLiteral("hash-of-admin"),
                 UserStatus::Active, true, UserProperties(), 1002, 2002),
        };
        for (const User &user : expected) {
            const User stored = engine->userEngine()->findUserByUserId(user.userId());
            if (stored.isNull()) {
                engine->userEngine()->createUser(user);
            } else if (stored.isAdmin() != user.isAdmin() || stored.status() != user.status()) {
                engine->userEngine()->updateUser(user);
            }
        }
    }

    // A peer whose connection or session has gone (a logout, a deleted
    // session) starts again on a new socket: bindings never change.
    void ensure(Peer &peer)
    {
        if (peer.connection) {
            const QByteArray bound = peer.connection->userSessionId();
            const bool isAsMeant = peer.userId == 0
                ? bound.isEmpty()
                : server->userSessionPool()->findUserSessionByUserSessionId(bound) != nullptr;
            if (isAsMeant) {
                return;
            }
        }
        peer.connection = ServerFuzzWorld::connect(
            peer.client, peer.userId,
            [&peer](QSharedPointer<NetworkMessage> message) { peer.sent.push_back(message); });
    }

    void dispatch(const NetworkMessage &message)
    {
        for (Peer &peer : peers) {
            // The crash request does what it says once an administrator may
            // send it.
            if (peer.userId == kAdmin
                && message.type() == NetworkMessageType::SimulateServerCrashRequest) {
                continue;
            }
            ensureUsers();
            ensure(peer);
            for (Peer &other : peers) {
                other.sent.clear();
            }
            processor->onNetworkMessage(message, peer.connection);
            serveEvents();
            checkAnswers(message, &peer);
        }
    }

    // Every answer on the peer is the message's own or a late one of an
    // earlier request; each request is answered once at most. An answer
    // whose id is both the message's and that of an earlier request still
    // waiting is taken as the late one when the message already has its
    // error event.
    static void checkAnswers(const NetworkMessage &message, Peer *peer)
    {
        const bool isRequest = message.isRequest();
        const qint32 requestId = isRequest ? static_cast<const Request &>(message).requestId() : 0;
        int errorEvents = 0;
        for (const QSharedPointer<NetworkMessage> &answer : peer->sent) {
            check(!answer.isNull());
            errorEvents += answer->type() == NetworkMessageType::ServerErrorEvent ? 1 : 0;
        }
        int responses = 0;
        for (const QSharedPointer<NetworkMessage> &answer : peer->sent) {
            if (answer->type() == NetworkMessageType::ServerErrorEvent || !answer->isResponse()) {
                continue;
            }
            const qint32 answered = static_cast<const Response &>(*answer).requestId();
            const bool mayBeOwn = isRequest && answered == requestId && responses == 0;
            const auto late = peer->unanswered.find(answered);
            if (mayBeOwn && (errorEvents == 0 || late == peer->unanswered.end())) {
                ++responses;
                continue;
            }
            check(late != peer->unanswered.end());
            peer->unanswered.erase(late);
        }
        if (responses + errorEvents > 1) {
            // Which answers came, before the check stops the run.
            std::fprintf(stderr, "answers to %s:\n", qPrintable(message.toString()));
            for (const QSharedPointer<NetworkMessage> &answer : peer->sent) {
                std::fprintf(stderr, "  %s\n", qPrintable(answer->toString()));
            }
        }
        check(responses + errorEvents <= 1);
        if (isRequest && responses + errorEvents == 0) {
            peer->unanswered.insert(requestId);
        }
    }

    Peer peers[3];
};

Harness *g_harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_harness = server_fuzz::startHarness<Harness>(&writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness *harness = g_harness;
    // A deep copy, so that a read past the end lands outside the buffer.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(input));
    if (message) {
        const std::unique_ptr<NetworkMessage> pinned = pinnedToLoopback(*message);
        harness->dispatch(pinned ? *pinned : *message);
    }
    return 0;
}
