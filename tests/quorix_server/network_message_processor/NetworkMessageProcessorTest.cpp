/*
 * Sends messages over client connections to a test server and checks the message processor's
 * answers: which requests pass without a session, which are turned away for lack of a login, how a
 * permission denial is worded and logged, and what a granted message leads to. World::connect
 * opens a connection and can bind it to a fresh session, the client exchanges one message, and
 * answerOf reduces the reply to an Answer that is compared with the expected type, request id and
 * text. Each bound session starts with an activity time far in the past, so comparing that time
 * afterwards shows whether the processor touched it. The last test calls the processor directly,
 * without a client.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "CameraSnapshotBroadcast.h"
#include "CheckEmailAddressVerificationCodeRequest.h"
#include "CreateTextMessageRequest.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "HandshakeRequest.h"
#include "InitConnectionRequest.h"
#include "IsUserNameAvailableRequest.h"
#include "LogCapture.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "NetworkMessageProcessor.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "QuorixServer.h"
#include "RequestHandler.h"
#include "RequestWorld.h"
#include "Response.h"
#include "SendEmailAddressVerificationCodeRequest.h"
#include "SendInviteRequest.h"
#include "ServerErrorEvent.h"
#include "ServerHealthRequest.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "SetBasicGlobalPermissionsRequest.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TlsTestSupport.h"
#include "TypingStateBroadcast.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSelfRegistrationRequest.h"
#include "UserSelfRegistrationRequirementsRequest.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "WaitUntil.h"
#include "impl/MessageCodec.h"
#include "impl/NetworkMessageProcessorImpl.h"
#include "impl/NetworkMessageProcessorStats.h"

using namespace client_server_protocol;
using network_message_processor_impl::NetworkMessageProcessorImpl;
namespace seed = engine_test::seed;

namespace {

using request_world::Client;
using request_world::kAdmin;

// Older than any touch the test can make.
constexpr qint64 kLongAgoUtcMillis = 1000;

template<typename Message>
Message sample()
{
    return client_server_protocol_impl::MessageCodec<Message>::sample();
}

// The request world with one more way in: a connection bound straight to a
// new session, without a login, so that only the processor's own checks
// stand between the message and its handler.
class World : public request_world::World
{
public:
    // The slot remembers the connection of whichever message came in last. The server is also the
    // context object, so Qt drops the slot together with the server.
    World()
    {
        QObject::connect(server(), &QuorixServer::networkMessage, server(),
                         [this](const NetworkMessage &, TcpConnection *connection) {
                             m_lastConnection = connection;
                         });
    }

    // A connected client whose server side exists; bound to a new session of
    // the user unless userId is 0. The session was last active long ago, so
    // that a touch shows.
    Client *connect(qint64 userId, UserSession **session = nullptr)
    {
        // The server makes a connection of the socket once its first bytes
        // have been seen, so the fence ping is what brings it into being.
        m_lastConnection = nullptr;
        // The qualified name is needed because the connect declared here hides the one of the base
        // class. The pointer is read right after this call, when the signal for the first message
        // must already have run.
        Client *client = request_world::World::connect();
        TcpConnection *connection = m_lastConnection;
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a client. The check is therefore not fatal, and the condition below tests the pointer
        // again before using it.
        EXPECT_NE(connection, nullptr);
        if (userId != 0 && connection) {
            UserSession *created = server()->userSessionPool()->createUserSession(
                userId, UserSession::generateUserSessionId(), ClientType::Windows, QString(),
                QString(), QByteArray(), false, kLongAgoUtcMillis);
            // Storing the id is the whole binding: no LoginRequest is sent, and the session is
            // created with values picked here.
            connection->setUserSessionId(created->userSessionId());
            if (session) {
                *session = created;
            }
            // A new session's key goes to its first connection.
            client->drain();
        }
        return client;
    }

private:
    // Written by the networkMessage slot and read by connect, which clears it first so that an
    // earlier client's connection cannot be taken for the new one.
    TcpConnection *m_lastConnection = nullptr;
};

// The one answer of a message: its type, its request id when it is a
// response, and its text (the error text or the event's explanation).
struct Answer
{
    NetworkMessageType type;
    // Stays -1 when the message is not a Response, as with the login refusals and unhandled
    // messages below.
    qint32 requestId = -1;
    QString text;
};

// Expects exactly one message. With none, several or a null one it reports a failure and returns a
// default Answer, so the caller goes on comparing without a null being dereferenced.
Answer answerOf(const request_world::Messages &answers)
{
    EXPECT_EQ(answers.size(), 1u) << Client::describe(answers);
    if (answers.size() != 1 || !answers.front()) {
        return {};
    }
    const NetworkMessage *message = answers.front().get();
    Answer answer;
    answer.type = message->type();
    if (const auto *event = dynamic_cast<const ServerErrorEvent *>(message)) {
        answer.text = event->explanation();
    }
    if (const auto *response = dynamic_cast<const Response *>(message)) {
        answer.requestId = response->requestId();
        answer.text = response->error().errorText();
    }
    return answer;
}

// The code is the numeric message type, not a request id: unhandled(248) gives "Unhandled case:
// 248".
QString unhandled(int code)
{
    return QStringLiteral("Unhandled case: %1").arg(code);
}

// The text ends in the message's own toString, so the comparison also shows that the server
// decoded the same content that the client sent.
QString loginFirst(const NetworkMessage &message)
{
    return QStringLiteral("You need to login first to perform this action: ") + message.toString();
}

} // namespace

template<typename Message>
std::shared_ptr<NetworkMessage> shared(const Message &message)
{
    return std::make_shared<Message>(message);
}

using T = NetworkMessageType;

TEST(NetworkMessageProcessorTest, LoginFreeRequestsSkipSessionAndPermissionOnAnyConnection)
{
    World world;
    // The port is read from the running listener because the handshake row has to carry a host and
    // a port.
    const quint16 port = world.server()->tcpListener()->serverPort();
    struct Case
    {
        const char *name;
        std::shared_ptr<NetworkMessage> request;
        // An error event means the type is still without a handler.
        NetworkMessageType answerType;
    };
    const Case cases[] = {
        {"handshake", shared(HandshakeRequest(11, 21, HostPort(QStringLiteral("127.0.0.1"), port))),
         T::HandshakeResponse},
        {"ping", shared(PingRequest(12, 5, 0)), T::PingResponse},
        {"login of an unknown name", shared(sample<LoginRequest>()), T::LoginResponse},
        {"init connection", shared(sample<InitConnectionRequest>()), T::InitConnectionResponse},
        {"user name available", shared(sample<IsUserNameAvailableRequest>()),
         T::IsUserNameAvailableResponse},
        {"self-registration requirements",
         shared(sample<UserSelfRegistrationRequirementsRequest>()),
         T::UserSelfRegistrationRequirementsResponse},
        {"self-registration", shared(sample<UserSelfRegistrationRequest>()),
         T::UserSelfRegistrationResponse},
        {"send verification code", shared(sample<SendEmailAddressVerificationCodeRequest>()),
         T::SendEmailAddressVerificationCodeResponse},
        {"check verification code", shared(sample<CheckEmailAddressVerificationCodeRequest>()),
         T::CheckEmailAddressVerificationCodeResponse},
    };
    // User id 0 skips the session part of connect, which gives the unbound half of each pair; the
    // other client gets a session of bob.
    Client *unbound = world.connect(0);
    UserSession *session = nullptr;
    Client *bound = world.connect(seed::kBob, &session);
    ASSERT_NE(session, nullptr);

    LogCapture log;
    for (const Case &c : cases) {
        // The same request object goes out on both connections, so both answers must carry the
        // same request id and a session must make no difference.
        for (Client *client : {unbound, bound}) {
            SCOPED_TRACE(std::string(c.name) + (client == bound ? " on a bound connection" : ""));
            const Answer answer = answerOf(client->exchange(*c.request));
            EXPECT_EQ(answer.type, c.answerType) << answer.type.name().toStdString();
            if (c.answerType == T::ServerErrorEvent) {
                EXPECT_EQ(answer.text, unhandled(c.request->type().toInt16()));
            } else {
                EXPECT_EQ(answer.requestId, static_cast<const Request &>(*c.request).requestId());
            }
        }
    }
    // After all nine requests the bound session still has the exact time it was created with:
    // login-free messages do not count as activity, even where a session exists.
    EXPECT_EQ(session->expirer()->lastActivityUtcMillis(), kLongAgoUtcMillis);
    EXPECT_FALSE(log.contains(QStringLiteral("Permission denied")));
    EXPECT_FALSE(log.contains(QStringLiteral("login first")));
}

TEST(NetworkMessageProcessorTest, AnyOtherMessageOnAnUnboundConnectionNeedsALogin)
{
    World world;
    Client *client = world.connect(0);
    // The rows cover an ordinary request, an administrator request, a broadcast and a response, so
    // the refusal cannot depend on the kind of message.
    const std::shared_ptr<NetworkMessage> messages[] = {
        shared(sample<CreateTextMessageRequest>()),
        shared(sample<SetBasicGlobalPermissionsRequest>()),
        shared(TypingStateBroadcast(seed::kBob, seed::kGeneral, true, -1)),
        shared(sample<LoginResponse>()),
    };
    for (const std::shared_ptr<NetworkMessage> &message : messages) {
        SCOPED_TRACE(message->type().name().toStdString());
        const Answer answer = answerOf(client->exchange(*message));
        // SetBasicGlobalPermissionsRequest is answered by an event here, although a denial on a
        // bound connection comes back in its own response class. The missing login is noticed
        // before that choice is made.
        EXPECT_EQ(answer.type, T::ServerErrorEvent);
        EXPECT_EQ(answer.text, loginFirst(*message));
    }

    // Refused messages are measured like any other.
    auto *impl = world.server()->findChild<NetworkMessageProcessorImpl *>();
    ASSERT_NE(impl, nullptr);
    // Capturing starts after the exchanges, so the debug lines joined below come from the dump and
    // not from the refusals.
    LogCapture log;
    impl->stats()->dump();
    const QString summary = log.messages(QtDebugMsg).join('\n');
    // Each of these types was sent once in this world, which is what the 1 after the type name has
    // to match.
    for (const std::shared_ptr<NetworkMessage> &message : messages) {
        EXPECT_TRUE(summary.contains(message->type().name() + QStringLiteral(":1:")))
            << summary.toStdString();
    }
}

TEST(NetworkMessageProcessorTest, DenialsAnswerInTheResponseClassOrAsAnErrorEventAndStillTouch)
{
    // Kept in a variable because the expected reason quotes its toString; the text and the message
    // sent must come from the same object.
    const LoginResponse clientSentResponse = sample<LoginResponse>();
    const QString unexpected = QStringLiteral("PermissionManager: Unexpected NetworkMessage: ")
        + clientSentResponse.toString();
    struct Case
    {
        const char *name;
        qint64 senderId;
        QString senderName;
        std::shared_ptr<NetworkMessage> message;
        NetworkMessageType answerType;
        // Empty where only the watcher knows its words.
        QString reason;
    };
    const Case cases[] = {
        {"admin request with an error response, by a plain user", seed::kBob, "bob",
         shared(sample<SetBasicGlobalPermissionsRequest>()), T::SetBasicGlobalPermissionsResponse,
         QStringLiteral("Admin rights required")},
        {"admin request without an error response, by a plain user", seed::kBob, "bob",
         shared(ServerHealthRequest(31)), T::ServerErrorEvent,
         QStringLiteral("Admin rights required")},
        {"response sent by a client", seed::kBob, "bob", shared(clientSentResponse),
         T::ServerErrorEvent, unexpected},
        {"broadcast into a room the sender is not in", seed::kDave, "dave",
         shared(TypingStateBroadcast(seed::kDave, seed::kGeneral, true, -1)), T::ServerErrorEvent,
         QString()},
    };
    World world;
    // All rows run in one world, but each opens its own connection and session, so the activity
    // time checked at the end belongs to that row's message alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserSession *session = nullptr;
        Client *client = world.connect(c.senderId, &session);
        ASSERT_NE(session, nullptr);
        LogCapture log;
        const Answer answer = answerOf(client->exchange(*c.message));

        EXPECT_EQ(answer.type, c.answerType) << answer.type.name().toStdString();
        // An error event has no request id to compare. The isRequest test also has to come first,
        // since the cast to Request is unchecked.
        if (c.message->isRequest() && answer.type != T::ServerErrorEvent) {
            EXPECT_EQ(answer.requestId, static_cast<const Request &>(*c.message).requestId());
        }
        // Ends with an open quote so that the reason can be appended. For the second row the full
        // line is "Permission denied, operation 'ServerHealthRequest', user 'bob', denial reason:
        // 'Admin rights required'".
        const QString warning = QStringLiteral("Permission denied, operation '%1', user '%2', "
                                               "denial reason: '")
                                    .arg(c.message->type().name(), c.senderName);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Permission denied")))
                << answer.text.toStdString();
            EXPECT_TRUE(log.contains(warning)) << log.messages().join('\n').toStdString();
        } else {
            // The client's text closes the reason with a full stop, while the log line puts the
            // bare reason between quotes.
            EXPECT_EQ(answer.text,
                      QStringLiteral("Permission denied: ") + c.reason + QLatin1Char('.'));
            EXPECT_TRUE(log.contains(warning + c.reason + QLatin1Char('\'')))
                << log.messages().join('\n').toStdString();
        }
        // A refused message still counts as activity of the session, unlike the login-free
        // requests above.
        EXPECT_GT(session->expirer()->lastActivityUtcMillis(), kLongAgoUtcMillis);
    }
}

TEST(NetworkMessageProcessorTest, GrantedMessagesReachTheirHandlerOrAnswerAsUnhandled)
{
    struct Case
    {
        const char *name;
        qint64 senderId;
        std::shared_ptr<NetworkMessage> message;
        NetworkMessageType answerType;
        QString explanation;
    };
    // The second row is sent by alice but names bob. The permission check lets it pass and the
    // relay then rejects it, so the explanation, which quotes the relay's own condition, proves
    // that the message got that far.
    const Case cases[] = {
        {"request without a handler", seed::kBob,
         shared(SendInviteRequest(41, seed::kGeneral, seed::kCarol)), T::ServerErrorEvent,
         unhandled(248)},
        {"broadcast reaching its relay", seed::kAlice,
         shared(CameraSnapshotBroadcast(seed::kBob, QByteArray("jpeg"))), T::ServerErrorEvent,
         QStringLiteral("session->userId() != broadcast.userId()")},
        {"admin request with its handler", kAdmin, shared(ServerHealthRequest(42)),
         T::ServerHealthResponse, QString()},
    };
    World world;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserSession *session = nullptr;
        Client *client = world.connect(c.senderId, &session);
        ASSERT_NE(session, nullptr);
        LogCapture log;
        const Answer answer = answerOf(client->exchange(*c.message));

        EXPECT_EQ(answer.type, c.answerType) << answer.type.name().toStdString();
        // The handled request expects an empty text, which here means a response without an error.
        EXPECT_EQ(answer.text, c.explanation);
        if (c.answerType != T::ServerErrorEvent) {
            EXPECT_EQ(answer.requestId, static_cast<const Request &>(*c.message).requestId());
        }
        EXPECT_GT(session->expirer()->lastActivityUtcMillis(), kLongAgoUtcMillis);
        EXPECT_FALSE(log.contains(QStringLiteral("Permission denied")));
    }
}

TEST(NetworkMessageProcessorTest, WebApiEntriesMakeHandlersBoundToNoConnection)
{
    World world;
    NetworkMessageProcessor *processor = world.processor();

    const PingRequest ping(51, 0, 0);
    const ServerHealthRequest health(52);
    // The request is not carried out: the result has a null response and an error text. The health
    // request gets the same error text although an administrator is named as its user.
    const RequestResult result = processor->handleStatelessRequest(ping, -1);
    EXPECT_TRUE(result.response().isNull());
    EXPECT_EQ(result.errorText(), QStringLiteral("Unsupported"));
    EXPECT_EQ(processor->handleStatelessRequest(health, kAdmin).errorText(),
              QStringLiteral("Unsupported"));

    // The factory returns a raw pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<RequestHandler> stateless(processor->createStatelessRequestHandler(ping));
    ASSERT_NE(stateless, nullptr);
    // A stateless handler stands for nobody: user -1, an empty session id and a null connection.
    // The server pointer is still set.
    EXPECT_EQ(stateless->userId(), -1);
    EXPECT_TRUE(stateless->userSessionId().isEmpty());
    EXPECT_EQ(stateless->connection(), nullptr);
    EXPECT_EQ(stateless->server(), world.server());

    // This test creates no session with this id, so the handler carries the user and session ids
    // just as they were passed in, without a lookup.
    std::unique_ptr<RequestHandler> loggedIn(
        processor->createRequestHandler(health, kAdmin, QByteArray("session-of-root")));
    ASSERT_NE(loggedIn, nullptr);
    EXPECT_EQ(loggedIn->userId(), kAdmin);
    EXPECT_EQ(loggedIn->userSessionId(), QByteArray("session-of-root"));
    EXPECT_EQ(loggedIn->connection(), nullptr);

    // Each factory knows only its own table.
    EXPECT_EQ(processor->createStatelessRequestHandler(health), nullptr);
    // Null is the sign for "no entry". Ping was accepted by the stateless factory and health by
    // the other one, and swapping them yields null both times.
    EXPECT_EQ(processor->createRequestHandler(ping, kAdmin, QByteArray("s")), nullptr);

    LogCapture log;
    // The granted call must log nothing, because the full list of warnings is compared below and
    // holds just the line of the denied call.
    EXPECT_TRUE(processor->checkPermission(health, kAdmin).isGranted());
    EXPECT_FALSE(processor->checkPermission(health, seed::kMissing).isGranted());
    // A user id nobody has is named by an empty name.
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList({QStringLiteral("\"Permission denied, operation 'ServerHealthRequest', "
                                          "user '', denial reason: 'Admin rights required'\"")}));
}
