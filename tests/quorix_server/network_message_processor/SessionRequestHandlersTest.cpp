/*
 * Checks how the server's handlers for login, handshake, connection set-up, ping, health,
 * self-registration requirements and crash simulation answer, and what they do to sessions and
 * connections. connectClient opens a socket and sends a ping, which yields the server's side of
 * the connection. Tests then either let handleLoginsOnTheWire start handlers for what the client
 * sends and read the frames that come back, or start a handler directly and read its answer from
 * CaughtResponses. A connection is bound to a session through the session id it holds, and much
 * here turns on when that binding is made or lost.
 */
#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>
#include <memory>

#include "ClientType.h"
#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "InitConnectionRequest.h"
#include "InitConnectionResponse.h"
#include "LogCapture.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "NetworkMessageType.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "QuorixServerHealthProbe.h"
#include "ServerHealthRequest.h"
#include "ServerHealthResponse.h"
#include "SessionRequestsTestSupport.h"
#include "SimulateServerCrashRequest.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserSelfRegistrationOptions.h"
#include "UserSelfRegistrationRequirementsRequest.h"
#include "impl/HandshakeRequestHandler.h"
#include "impl/InitConnectionRequestHandler.h"
#include "impl/LoginRequestHandler.h"
#include "impl/PingRequestHandler.h"
#include "impl/ServerHealthRequestHandler.h"
#include "impl/SimulateServerCrashRequestHandler.h"
#include "impl/UserSelfRegistrationRequirementsRequestHandler.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using session_requests_test::CaughtResponses;
using session_requests_test::ReceivedMessage;
using session_requests_test::runPendingZeroTimers;
using session_requests_test::startHandler;
using session_requests_test::TestServer;
using session_requests_test::WireClient;

namespace {

// Users are seeded with the hash of this password, so a client can log in with the plain text or,
// as one case does, with the hash itself.
const QString kPassword = QStringLiteral("s3cret!");

// Lowest byte first: littleEndian(258, 2) gives 02 01, since 258 & 0xff is 2 and 258 >> 8 is 1.
// The cast to unsigned makes a negative value shift in zeros and keeps its bit pattern.
QByteArray littleEndian(qint64 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        bytes.append(char((quint64(value) >> (8 * i)) & 0xff));
    }
    return bytes;
}

// A client whose connection the server knows: the first bytes a client
// sends make its socket a pool connection, so it opens with a ping.
struct ConnectedClient
{
    // Owns the client's end, so a test that needs the connection to last must keep the whole
    // struct.
    std::unique_ptr<WireClient> client;
    // The server's end, not owned here. It turns null once that object is destroyed, which is how
    // tests see that a connection is gone.
    QPointer<TcpConnection> connection;
};

// Blocks until the ping has reached the server, since the received message tells which
// TcpConnection belongs to this client. The checks do not stop the caller, so after a failure it
// may go on with a null connection.
ConnectedClient connectClient(TestServer &server)
{
    ConnectedClient result;
    result.client = std::make_unique<WireClient>();
    EXPECT_TRUE(result.client->connectTo(server.port()));
    result.client->send(PingRequest(1, 0, 0));
    const ReceivedMessage received = server.waitForMessage();
    result.connection = received.connection;
    EXPECT_FALSE(result.connection.isNull());
    return result;
}

// Every login the clients send is handled as the message processor would
// hand it over, its answer going back on the wire.
void handleLoginsOnTheWire(TestServer &server, CaughtResponses *caught)
{
    // Messages of other types are ignored, the opening ping among them, so the first frame a
    // client gets is the answer to its own request. The lambda keeps the addresses of server and
    // caught, so both must exist while messages come in.
    server.onMessage = [&server, caught](const NetworkMessage &message, TcpConnection *connection) {
        if (message.type() == NetworkMessageType::LoginRequest) {
            // The type was checked just before, which is what makes the static_cast valid. The
            // final true puts the answer on the wire besides keeping it in caught.
            startHandler<LoginRequestHandler>(static_cast<const LoginRequest &>(message),
                                              server.server(), connection, caught, true);
        } else if (message.type() == NetworkMessageType::HandshakeRequest) {
            startHandler<HandshakeRequestHandler>(static_cast<const HandshakeRequest &>(message),
                                                  server.server(), connection, caught, true);
        }
    };
}

TEST(SessionRequestHandlersTest, loginStatusesOnTheWire)
{
    struct Case
    {
        const char *name;
        QString userName;
        QString password;
        bool isDirectoryEnabled;
        // The whole frame expected for a refused login. nullptr marks a login that succeeds, whose
        // frame depends on the new session's id and has to be built in the loop.
        const char *hex;
    };
    // 08 00 type, Int32 requestId 7, Int8 status, ByteArray session id,
    // Int64 user id, Bool hosting mode.
    const Case cases[] = {
        {"unknown user", QStringLiteral("nobody"), kPassword, false,
         "0800"
         "0607000000"
         "0201"
         "1800000000"
         "08ffffffffffffffff"
         "0100"},
        {"wrong password", QStringLiteral("erin"), QStringLiteral("wrong"), false,
         "0800"
         "0607000000"
         "0202"
         "1800000000"
         "08ffffffffffffffff"
         "0100"},
        {"suspended account", QStringLiteral("frank"), kPassword, false,
         "0800"
         "0607000000"
         "0204"
         "1800000000"
         "08ffffffffffffffff"
         "0100"},
        {"unknown user, directory enabled", QStringLiteral("nobody"), kPassword, true,
         "0800"
         "0607000000"
         "0206"
         "1800000000"
         "08ffffffffffffffff"
         "0100"},
        {"directory user, directory enabled", QStringLiteral("dora"), kPassword, true,
         "0800"
         "0607000000"
         "0206"
         "1800000000"
         "08ffffffffffffffff"
         "0100"},
        {"directory user, directory disabled: local check", QStringLiteral("dora"), kPassword,
         false, nullptr},
        {"local user, directory enabled: local check", QStringLiteral("erin"), kPassword, true,
         nullptr},
        {"password", QStringLiteral("erin"), kPassword, false, nullptr},
        {"stored hash", QStringLiteral("erin"), User::passwordHash(kPassword), false, nullptr},
    };
    // Each case gets its own server, so no session, user or option carries over to the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        const qint64 erin = server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
        server.addUser(QStringLiteral("frank"), User::passwordHash(kPassword),
                       UserStatus::Suspended);
        // dora is marked as a directory user yet also has a local password hash, which is why she
        // can still log in while the directory is disabled.
        UserProperties fromDirectory;
        fromDirectory.setIsUserFromDirectoryServer(true);
        const qint64 dora = server.addUser(QStringLiteral("dora"), User::passwordHash(kPassword),
                                           UserStatus::Active, fromDirectory);
        // The .invalid domain is reserved and does not resolve, so a login handed to the directory
        // cannot succeed. erin's case with the directory enabled therefore passes only if local
        // users skip it.
        if (c.isDirectoryEnabled) {
            server.engine()->serverPropertyEngine()->setDirectoryServerOptions(
                DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.invalid"), 389), false,
                                       QString(), QString(), QString(), QString(), false, 0,
                                       DirectoryFieldMapping()));
        }
        CaughtResponses caught;
        handleLoginsOnTheWire(server, &caught);
        ConnectedClient connected = connectClient(server);
        WireClient &client = *connected.client;
        client.send(LoginRequest(7, c.userName, c.password, ClientType::Windows, QString(), false));

        if (c.hex) {
            // What follows the answer on the wire shows that nothing came
            // between: no key event, no binding.
            ASSERT_TRUE(client.waitForFrames(1));
            client.send(HandshakeRequest(8, 21, HostPort()));
            ASSERT_TRUE(client.waitForFrames(2));
            EXPECT_EQ(client.frames().at(0).toHex(), QByteArray(c.hex));
            EXPECT_EQ(client.message(1)->type(), NetworkMessageType::HandshakeResponse);
            // A refused login may neither bind the connection nor leave a session in the pool.
            EXPECT_TRUE(connected.connection->userSessionId().isEmpty());
            EXPECT_EQ(server.sessions()->numberOfUserSessions(), 0);
            continue;
        }
        // Success brings two frames: the login answer and then the key event.
        ASSERT_TRUE(client.waitForFrames(2));
        const QList<UserSession *> sessions = server.sessions()->allUserSessions();
        // With exactly one session in the pool, the first entry must be the one this login made.
        ASSERT_EQ(sessions.size(), 1);
        UserSession *session = sessions.first();
        // The successful cases log in either as dora or as erin, so this picks the id the answer
        // must carry.
        const qint64 userId = c.userName == QStringLiteral("dora") ? dora : erin;
        // Built here because it holds the id of the session just made. The user id follows as
        // eight bytes, lowest first.
        const QByteArray expected = QByteArray::fromHex("0800"
                                                        "0607000000"
                                                        "0200"
                                                        "1820000000")
            + session->userSessionId() + QByteArray::fromHex("08") + littleEndian(userId, 8)
            + QByteArray::fromHex("0100");
        EXPECT_EQ(client.frames().at(0).toHex(), expected.toHex());
        EXPECT_EQ(connected.connection->userSessionId(), session->userSessionId());
        // The session's key comes after the answer, on the same connection.
        const std::unique_ptr<NetworkMessage> keyEvent = client.message(1);
        ASSERT_NE(keyEvent, nullptr);
        // Checked before the cast below, which verifies nothing itself.
        ASSERT_EQ(keyEvent->type(), NetworkMessageType::UdpCryptKeyChangedEvent);
        const QByteArray key
            = static_cast<const UdpCryptKeyChangedEvent &>(*keyEvent).udpCryptKey();
        EXPECT_EQ(key.size(), 32);
        // The key sent must be the very one the session keeps, not just one of the right length.
        EXPECT_EQ(key, session->udpCryptKey());
    }
}

TEST(SessionRequestHandlersTest, reusedMobileSessionSendsItsKeyRightAfterTheAnswer)
{
    TestServer server;
    server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
    CaughtResponses caught;
    handleLoginsOnTheWire(server, &caught);
    // Both rounds send this same request. User, client type and device string stay alike, so the
    // second login finds the session of the first.
    const LoginRequest request(7, QStringLiteral("erin"), kPassword, ClientType::Android,
                               QStringLiteral("device-1"), false);
    QByteArray firstSessionId;
    // Round 0 creates the session and records its id, so the comparison of ids carries weight only
    // in round 1. There the key event has to come again, because the new connection has not had
    // it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ConnectedClient connected = connectClient(server);
        connected.client->send(request);
        ASSERT_TRUE(connected.client->waitForFrames(2));
        const std::unique_ptr<NetworkMessage> answer = connected.client->message(0);
        ASSERT_EQ(answer->type(), NetworkMessageType::LoginResponse);
        const QByteArray sessionId = static_cast<const LoginResponse &>(*answer).userSessionId();
        if (round == 0) {
            firstSessionId = sessionId;
        }
        EXPECT_EQ(sessionId, firstSessionId);
        UserSession *session = server.sessions()->findUserSessionByUserSessionId(sessionId);
        ASSERT_NE(session, nullptr);
        const std::unique_ptr<NetworkMessage> keyEvent = connected.client->message(1);
        ASSERT_EQ(keyEvent->type(), NetworkMessageType::UdpCryptKeyChangedEvent);
        EXPECT_EQ(static_cast<const UdpCryptKeyChangedEvent &>(*keyEvent).udpCryptKey(),
                  session->udpCryptKey());
        // The device goes away; its session stays for push notifications.
        connected.client->socket()->disconnectFromHost();
        // Waits until the server's connection object is gone; counting sessions earlier would not
        // show that the session outlives it.
        ASSERT_TRUE(waitUntil([&] { return connected.connection.isNull(); }));
        EXPECT_EQ(server.sessions()->numberOfUserSessions(), 1);
    }
}

TEST(SessionRequestHandlersTest, socketClosedRightAfterItsLoginLeavesNoSession)
{
    TestServer server;
    server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
    CaughtResponses caught;
    handleLoginsOnTheWire(server, &caught);
    // The rounds share one server and one caught list, so the answers add up to round + 1, and a
    // session left behind in one round would spoil the next.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ConnectedClient connected = connectClient(server);
        connected.client->send(LoginRequest(7, QStringLiteral("erin"), kPassword,
                                            ClientType::Windows, QString(), false));
        // disconnectFromHost still sends what is waiting to be written, so the login reaches the
        // server although the socket closes right behind it.
        connected.client->socket()->disconnectFromHost();
        ASSERT_TRUE(waitUntil([&] { return caught.size() == round + 1; }));
        ASSERT_TRUE(waitUntil([&] { return connected.connection.isNull(); }));
        // Polled, since the session may be removed a little after the connection has gone. Whether
        // the login finishes before or after the close, the count must come back to zero.
        EXPECT_TRUE(waitUntil([&] { return server.sessions()->numberOfUserSessions() == 0; }));
    }
}

// Each place a login may find its connection when it is done, and whether
// the session it made may stay. A connection that stays with the live
// session it has learns that the login did not take, not an id that is gone.
TEST(SessionRequestHandlersTest, sessionOfALoginNobodyCanReachIsDeleted)
{
    struct Case
    {
        const char *name;
        // Gone is destroyed before the login runs, BoundElsewhere already holds another session's
        // id, and WebApi means that the handler gets no connection at all.
        enum { Gone, BoundElsewhere, WebApi } connection;
        ClientType clientType;
        // Whether the session made by the login must still be in the pool afterwards.
        bool isSessionKept;
    };
    const Case cases[] = {
        {"connection gone, desktop", Case::Gone, ClientType::Windows, false},
        {"connection gone, new mobile session", Case::Gone, ClientType::Android, false},
        {"connection bound to another live session", Case::BoundElsewhere, ClientType::MacOS,
         false},
        {"no connection from the start (web API)", Case::WebApi, ClientType::Web, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
        ConnectedClient connected = connectClient(server);
        UserSession *other = nullptr;
        // The connection gets its other session before the login starts, so the handler finds it
        // taken when it is done.
        if (c.connection == Case::BoundElsewhere) {
            other = server.sessions()->createUserSession(1, UserSession::generateUserSessionId(),
                                                         ClientType::Windows, QString(), QString(),
                                                         QByteArray(), false);
            connected.connection->setUserSessionId(other->userSessionId());
        }
        // Taken after the other session was made, so it is 1 for BoundElsewhere and 0 for the
        // rest. A deleted session brings the count back to this number, a kept one to one more.
        const int sessionsBefore = server.sessions()->numberOfUserSessions();
        CaughtResponses caught;
        TcpConnection *connection
            = c.connection == Case::WebApi ? nullptr : connected.connection.data();
        const LoginRequest request(7, QStringLiteral("erin"), kPassword, c.clientType,
                                   QStringLiteral("token"), false);
        QPointer<TcpConnection> toClose = connected.connection;
        // Held through a QPointer, so that the end of the loop can see whether the handler was
        // destroyed.
        QPointer<RequestHandler> handler = startHandler<LoginRequestHandler>(
            request, server.server(), connection, &caught, false, -1, QByteArray(), [&] {
                // The unique_ptr takes over the connection and deletes it at the end of the block,
                // which also clears the QPointers to it. From then on connected.connection is null
                // in a Gone case and must not be used.
                if (c.connection == Case::Gone) {
                    // Closed after the login was started and before it ran.
                    std::unique_ptr<TcpConnection> closed(toClose.data());
                }
            });
        // A login is not finished when startHandler returns, so its answer has to be waited for.
        ASSERT_TRUE(waitUntil([&] { return caught.size() == 1; }));
        const auto *response = caught.kept<LoginResponse>(0);
        ASSERT_NE(response, nullptr);
        // Only the connection bound elsewhere turns the answer into an error. With the connection
        // gone the answer still says Success, although its session is deleted.
        if (c.connection == Case::BoundElsewhere) {
            EXPECT_EQ(response->status(), LoginResponseStatus::UnknownError);
            EXPECT_EQ(response->error(),
                      ResponseError(QStringLiteral(
                          "The connection is already logged in to another session.")));
            EXPECT_TRUE(response->userSessionId().isEmpty());
        } else {
            EXPECT_EQ(response->status(), LoginResponseStatus::Success);
        }
        if (c.isSessionKept) {
            EXPECT_NE(server.sessions()->findUserSessionByUserSessionId(response->userSessionId()),
                      nullptr);
            EXPECT_EQ(server.sessions()->numberOfUserSessions(), sessionsBefore + 1);
        } else {
            // For BoundElsewhere the id in the answer is empty, so this lookup proves little there
            // and the count below is what shows that the new session was removed.
            EXPECT_EQ(server.sessions()->findUserSessionByUserSessionId(response->userSessionId()),
                      nullptr);
            EXPECT_EQ(server.sessions()->numberOfUserSessions(), sessionsBefore);
        }
        // The login that did not take must neither replace nor clear the binding the connection
        // already had.
        if (other) {
            EXPECT_EQ(connected.connection->userSessionId(), other->userSessionId());
        }
        // The handler must be destroyed once it is done, even when its connection was destroyed
        // first.
        EXPECT_TRUE(waitUntil([&] { return handler.isNull(); }));
    }
}

TEST(SessionRequestHandlersTest, reusedMobileSessionStaysWhenTheNewConnectionHasGone)
{
    TestServer server;
    server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
    const LoginRequest request(7, QStringLiteral("erin"), kPassword, ClientType::iOS,
                               QStringLiteral("device-1"), false);
    CaughtResponses first;
    // Without a connection the session is made and kept, which gives the second login something to
    // reuse.
    startHandler<LoginRequestHandler>(request, server.server(), nullptr, &first);
    ASSERT_TRUE(waitUntil([&] { return first.size() == 1; }));
    ASSERT_EQ(server.sessions()->numberOfUserSessions(), 1);

    ConnectedClient connected = connectClient(server);
    CaughtResponses second;
    QPointer<TcpConnection> toClose = connected.connection;
    // The connection is deleted after the login starts and before it runs, as in the Gone cases
    // above. There the login had made the session itself, so it was deleted; here the session
    // existed before and has to stay.
    startHandler<LoginRequestHandler>(
        request, server.server(), toClose.data(), &second, false, -1, QByteArray(),
        [&toClose] { std::unique_ptr<TcpConnection> closed(toClose.data()); });
    ASSERT_TRUE(waitUntil([&] { return second.size() == 1; }));
    // The same id in both answers shows that the second login reused the session and did not make
    // one of its own.
    EXPECT_EQ(second.kept<LoginResponse>(0)->userSessionId(),
              first.kept<LoginResponse>(0)->userSessionId());
    EXPECT_EQ(server.sessions()->numberOfUserSessions(), 1);
}

TEST(SessionRequestHandlersTest, noHandlerLogsASessionId)
{
    TestServer server;
    server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
    // Capture begins before the first login, so what the handlers log from here on is searched
    // below.
    LogCapture log;
    ConnectedClient first = connectClient(server);
    CaughtResponses caught;
    startHandler<LoginRequestHandler>(LoginRequest(7, QStringLiteral("erin"), kPassword,
                                                   ClientType::Android, QStringLiteral("t"), false),
                                      server.server(), first.connection.data(), &caught, true);
    // Two frames, the answer and the key event, mean that the login is done and the connection
    // bound before its id is read.
    ASSERT_TRUE(first.client->waitForFrames(2));
    const QByteArray sessionId = first.connection->userSessionId();
    ASSERT_FALSE(sessionId.isEmpty());
    // Again from the same device, so that the reuse logs too.
    startHandler<LoginRequestHandler>(LoginRequest(8, QStringLiteral("erin"), kPassword,
                                                   ClientType::Android, QStringLiteral("t"), false),
                                      server.server(), nullptr, &caught);
    ASSERT_TRUE(waitUntil([&] { return caught.size() == 2; }));
    ConnectedClient second = connectClient(server);
    // Binds the second connection to the session, so the ping after it runs on a connection whose
    // session exists.
    startHandler<InitConnectionRequestHandler>(InitConnectionRequest(9, sessionId), server.server(),
                                               second.connection.data(), &caught);
    startHandler<PingRequestHandler>(PingRequest(10, 1, 2), server.server(),
                                     second.connection.data(), &caught);
    // A connection bound to an id no session has: the ping names it by hash.
    ConnectedClient third = connectClient(server);
    // Generated but given to no session, so looking it up has to fail.
    const QByteArray deadId = UserSession::generateUserSessionId();
    third.connection->setUserSessionId(deadId);
    startHandler<PingRequestHandler>(PingRequest(11, 1, 2), server.server(),
                                     third.connection.data(), &caught);
    // Two logins, one connection set-up and two pings make five answers. The last three are there
    // without a wait.
    ASSERT_EQ(caught.size(), 5);
    // Work put off to zero timers can log as well, so it has to run before the log is searched.
    EXPECT_TRUE(runPendingZeroTimers());

    // Shows that lines about sessions were written and captured. Without such checks, the absence
    // tested below could simply mean that nothing was logged.
    EXPECT_TRUE(log.contains(QStringLiteral("UserSession found for")));
    // The presence manager names the unknown session by its hash as well.
    EXPECT_TRUE(log.contains(QStringLiteral("UserSession not found by userSessionIdHash=")));
    EXPECT_GE(log.count(QString::fromLatin1(NetworkMessage::userSessionIdHash(deadId).toHex())), 1);
    // Both the live id and the dead one are searched for as lower-case hex, upper-case hex and
    // base64, so an id written in another encoding is noticed too.
    for (const QByteArray &id : {sessionId, deadId}) {
        for (const QString &form :
             {QString::fromLatin1(id.toHex()), QString::fromLatin1(id.toHex().toUpper()),
              QString::fromLatin1(id.toBase64())}) {
            EXPECT_FALSE(log.contains(form)) << form.toStdString();
        }
    }
    // The texts in the answers are searched as well, for the live session's id in lower-case hex.
    for (const QString &text : caught.texts()) {
        EXPECT_FALSE(text.contains(QString::fromLatin1(sessionId.toHex()))) << text.toStdString();
    }
}

TEST(SessionRequestHandlersTest, handshakeStoresTheVersionAndAcceptsOnly21)
{
    struct Case
    {
        qint32 version;
        const char *errorText;
    };
    // The versions just below and just above the supported one are refused, and both texts name
    // the client's version and the accepted range.
    const Case cases[] = {
        {20,
         "Unsupported protocol version provided by client: 20; while server expects protocol "
         "version from 21 to 21"},
        {21, ""},
        {22,
         "Unsupported protocol version provided by client: 22; while server expects protocol "
         "version from 21 to 21"},
    };
    TestServer server;
    QVector<qint16> allTypes;
    // Collected in the order of values(); the list in the answer has to match in order as well as
    // in content.
    for (const NetworkMessageType &type : NetworkMessageType::values()) {
        allTypes.append(type.toInt16());
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        ConnectedClient connected = connectClient(server);
        // -1 stands for no handshake so far; the opening ping does not change it.
        EXPECT_EQ(connected.connection->clientProtocolVersion(), -1);
        CaughtResponses caught;
        startHandler<HandshakeRequestHandler>(HandshakeRequest(5, c.version, HostPort()),
                                              server.server(), connected.connection.data(),
                                              &caught);
        // Checked without waiting: unlike a login, this handler has answered by the time
        // startHandler returns.
        ASSERT_EQ(caught.size(), 1);
        const auto *response = caught.kept<HandshakeResponse>(0);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->requestId(), 5);
        EXPECT_EQ(response->error().errorCode(),
                  *c.errorText ? ResponseErrorCode::CommonError : ResponseErrorCode::NoError);
        EXPECT_EQ(response->error().errorText(), QString::fromLatin1(c.errorText));
        EXPECT_EQ(response->minProtocolVersionSupportedByServer(), 21);
        EXPECT_EQ(response->maxProtocolVersionSupportedByServer(), 21);
        EXPECT_TRUE(response->redirectHostPort().isNull());
        // The server id, the supported range and the message types are checked for each version,
        // so a refused client must get them too.
        EXPECT_EQ(response->quorixServerId(),
                  server.engine()->serverPropertyEngine()->quorixServerId());
        EXPECT_FALSE(response->quorixServerId().isEmpty());
        EXPECT_EQ(response->networkMessageTypesSupportedByServer(), allTypes);
        // The version is stored even when it is refused: after the first case the connection holds
        // 20.
        EXPECT_EQ(connected.connection->clientProtocolVersion(), c.version);
    }
}

TEST(SessionRequestHandlersTest, pingEchoesAndRecordsTheRoundTripOfABoundSession)
{
    TestServer server;
    // Made directly in the pool without a login; the connection is bound to it by hand below.
    UserSession *session = server.sessions()->createUserSession(
        1, UserSession::generateUserSessionId(), ClientType::Windows, QString(), QString(),
        QByteArray(), false);
    ConnectedClient bound = connectClient(server);
    bound.connection->setUserSessionId(session->userSessionId());
    ConnectedClient unbound = connectClient(server);

    // Each value is sent on both connections. The 0 at the end must be recorded like the others.
    const qint16 roundTrips[] = {37, 12, 0};
    for (qint16 roundTrip : roundTrips) {
        for (TcpConnection *connection : {bound.connection.data(), unbound.connection.data()}) {
            CaughtResponses caught;
            // The two clock readings enclose the handler, so the server's timestamp must lie
            // between them.
            const qint64 before = QDateTime::currentMSecsSinceEpoch();
            startHandler<PingRequestHandler>(PingRequest(3, 123456789012LL, roundTrip),
                                             server.server(), connection, &caught);
            const qint64 after = QDateTime::currentMSecsSinceEpoch();
            ASSERT_EQ(caught.size(), 1);
            const auto *response = caught.kept<PingResponse>(0);
            ASSERT_NE(response, nullptr);
            EXPECT_EQ(response->requestId(), 3);
            // This number does not fit in 32 bits, so an echo that cut it down would be noticed.
            EXPECT_EQ(response->clientTimestampUtcInMillis(), 123456789012LL);
            EXPECT_GE(response->serverTimestampUtcInMillis(), before);
            EXPECT_LE(response->serverTimestampUtcInMillis(), after);
        }
    }
    // Six pings were sent but three values are kept, in order of arrival: those from the bound
    // connection.
    EXPECT_EQ(session->roundTripTimeList(), RoundTripTimeList({37, 12, 0}));
    // Without a connection nothing is recorded either.
    CaughtResponses caught;
    // Answered even without a connection, but its 99 has no session to go to, so the list still
    // has three entries.
    startHandler<PingRequestHandler>(PingRequest(4, 1, 99), server.server(), nullptr, &caught);
    EXPECT_EQ(caught.size(), 1);
    EXPECT_EQ(session->roundTripTimeList().size(), 3);
}

TEST(SessionRequestHandlersTest, initConnectionBindsOnlyAnUnboundConnectionToALiveSession)
{
    struct Case
    {
        const char *name;
        // Live is the id of target, and Unknown is a freshly generated id that no session has.
        enum { Live, Empty, Unknown } id;
        // The state of the connection before the request. For NoConnection a client is still
        // opened, but the handler gets nullptr.
        enum { Unbound, BoundElsewhere, BoundToIt, NoConnection } connection;
        InitConnectionResponse::Status status;
    };
    // Asking for the session already bound succeeds again, while a live id on a connection bound
    // elsewhere gets the same status as an unknown id.
    const Case cases[] = {
        {"live id, unbound", Case::Live, Case::Unbound, InitConnectionResponse::Success},
        {"empty id", Case::Empty, Case::Unbound, InitConnectionResponse::NoSuchUserSessionError},
        {"unknown id", Case::Unknown, Case::Unbound,
         InitConnectionResponse::NoSuchUserSessionError},
        {"bound to another session", Case::Live, Case::BoundElsewhere,
         InitConnectionResponse::NoSuchUserSessionError},
        {"already bound to it", Case::Live, Case::BoundToIt, InitConnectionResponse::Success},
        {"no connection", Case::Live, Case::NoConnection, InitConnectionResponse::Success},
    };
    TestServer server;
    auto newSession = [&] {
        return server.sessions()->createUserSession(1, UserSession::generateUserSessionId(),
                                                    ClientType::Windows, QString(), QString(),
                                                    QByteArray(), false);
    };
    // Both sessions serve the whole loop, so they must not end between cases.
    UserSession *target = newSession();
    UserSession *other = newSession();
    // Every client stays: a desktop session ends with its last connection.
    std::vector<ConnectedClient> clients;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clients.push_back(connectClient(server));
        // Taken from the stored entry, since the result of connectClient has been moved into the
        // vector.
        TcpConnection *connection = clients.back().connection.data();
        if (c.connection == Case::BoundElsewhere) {
            connection->setUserSessionId(other->userSessionId());
        } else if (c.connection == Case::BoundToIt) {
            connection->setUserSessionId(target->userSessionId());
        }
        // Remembered so that the cases which bind nothing can be checked for no change.
        const QByteArray boundBefore = connection->userSessionId();
        const QByteArray id = c.id == Case::Live ? target->userSessionId()
            : c.id == Case::Unknown              ? UserSession::generateUserSessionId()
                                                 : QByteArray();
        // A fresh capture for each case, so a critical message is put down to the case that caused
        // it.
        LogCapture log;
        CaughtResponses caught;
        startHandler<InitConnectionRequestHandler>(
            InitConnectionRequest(6, id), server.server(),
            c.connection == Case::NoConnection ? nullptr : connection, &caught);
        ASSERT_EQ(caught.size(), 1);
        const auto *response = caught.kept<InitConnectionResponse>(0);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->requestId(), 6);
        EXPECT_EQ(response->status(), c.status);
        // Only the first case binds anything: an unbound connection and Success give the id of
        // target. In the other five the connection keeps what it had, which is nothing, the id of
        // other or, when already bound to it, the id of target.
        const QByteArray expectedBinding
            = c.connection == Case::Unbound && c.status == InitConnectionResponse::Success
            ? target->userSessionId()
            : boundBefore;
        EXPECT_EQ(connection->userSessionId(), expectedBinding);
        // A refusal is an ordinary outcome and must not be logged as critical; on failure the
        // captured log is printed.
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty())
            << log.messages().join('\n').toStdString();
    }
}

TEST(SessionRequestHandlersTest, healthReportsTheServersFigures)
{
    // The health answer has to report this version. It is set for the whole process and stays set
    // after the test.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1.25031806"));
    TestServer server;
    ConnectedClient first = connectClient(server);
    ConnectedClient second = connectClient(server);
    // No connection is bound to this session and it still counts, so the figures below are two
    // connections and one session.
    server.sessions()->createUserSession(1, UserSession::generateUserSessionId(),
                                         ClientType::Windows, QString(), QString(), QByteArray(),
                                         false);
    CaughtResponses caught;
    startHandler<ServerHealthRequestHandler>(ServerHealthRequest(12), server.server(),
                                             first.connection.data(), &caught, false, 1,
                                             QByteArray(32, 's'));
    // Read after the handler has answered, so now minus the start time is the largest uptime the
    // answer can rightly give.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(caught.size(), 1);
    const auto *response = caught.kept<ServerHealthResponse>(0);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->requestId(), 12);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(response->quorixServerVersion(), QStringLiteral("2.5.1.25031806"));
    EXPECT_EQ(response->quorixServerMinProtocolVersion(), 21);
    EXPECT_EQ(response->quorixServerMaxProtocolVersion(), 21);
    EXPECT_GE(response->quorixServerUptimeInMillis(), 0);
    EXPECT_LE(response->quorixServerUptimeInMillis(), now - server.server()->startTimeUtcMillis());
    EXPECT_EQ(response->numberOfTcpConnections(), 2);
    EXPECT_EQ(response->numberOfUserSessions(), 1);
    // The probe's cached figures, not a sample of its own.
    EXPECT_EQ(response->quorixServerHealth().toString(),
              server.server()->healthProbe()->health().toString());
}

TEST(SessionRequestHandlersTest, selfRegistrationRequirementsFollowTheStoredOptions)
{
    struct Case
    {
        // When false, nothing is stored and the two flags below only say what the answer must be.
        bool isStored;
        bool isEnabled;
        bool isVerificationRequired;
    };
    // With nothing stored both answers are false. In the last case the two flags differ, so mixing
    // them up would show.
    const Case cases[] = {{false, false, false}, {true, true, true}, {true, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.isStored << c.isEnabled << c.isVerificationRequired);
        TestServer server;
        if (c.isStored) {
            server.engine()->serverPropertyEngine()->setUserSelfRegistrationOptions(
                UserSelfRegistrationOptions(c.isEnabled, c.isVerificationRequired));
        }
        CaughtResponses caught;
        // Runs without a connection, and the answer is ready as soon as startHandler returns.
        startHandler<UserSelfRegistrationRequirementsRequestHandler>(
            UserSelfRegistrationRequirementsRequest(13), server.server(), nullptr, &caught);
        ASSERT_EQ(caught.size(), 1);
        const auto *response = caught.kept<UserSelfRegistrationRequirementsResponse>(0);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->requestId(), 13);
        EXPECT_EQ(response->isUserSelfRegistrationEnabled(), c.isEnabled);
        EXPECT_EQ(response->isEmailVerificationRequired(), c.isVerificationRequired);
    }
}

TEST(SessionRequestHandlersTest, crashTestOfAnotherTypeOnlyAnswers)
{
    TestServer server;
    CaughtResponses caught;
    // For type 2 the process has to keep running; a real crash here would end the whole test
    // program.
    QPointer<RequestHandler> handler = startHandler<SimulateServerCrashRequestHandler>(
        SimulateServerCrashRequest(14, 2), server.server(), nullptr, &caught, false, 1,
        QByteArray(32, 's'));
    ASSERT_EQ(caught.size(), 1);
    const auto *response = caught.kept<SimulateServerCrashResponse>(0);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->requestId(), 14);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(response->type(), NetworkMessageType::SimulateServerCrashResponse);
    // The handler must also finish and be destroyed, not stay behind after its answer.
    EXPECT_TRUE(waitUntil([&] { return handler.isNull(); }));
}

} // namespace
