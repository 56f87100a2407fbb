#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "ClientType.h"
#include "LogCapture.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "SessionRequestsTestSupport.h"
#include "User.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "impl/LoginViaLocalDatabaseRoutine.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using network_message_processor_impl::LoginViaLocalDatabaseRoutine;
using session_requests_test::TestServer;

namespace {

const QString kPassword = QStringLiteral("s3cret!");

// One run of the routine: every done it emitted before startAndDeleteLater
// returned.
struct Outcome
{
    QList<LoginResponse> responses;
    QList<UserSession *> sessions;
    // Each done came while startAndDeleteLater was running.
    bool isAllDuringStart = true;
    QPointer<LoginViaLocalDatabaseRoutine> routine;
};

Outcome runRoutine(TestServer &server, const LoginRequest &request)
{
    Outcome outcome;
    // The routine's done reaches outcome only while it runs, inside this
    // function.
    auto *routine = new LoginViaLocalDatabaseRoutine(request, server.server());
    outcome.routine = routine;
    bool isStarting = false;
    QObject::connect(routine, &LoginViaLocalDatabaseRoutine::done, routine,
                     [&outcome, &isStarting](const LoginResponse &response, UserSession *session) {
                         outcome.responses.append(response);
                         outcome.sessions.append(session);
                         outcome.isAllDuringStart = outcome.isAllDuringStart && isStarting;
                     });
    // From an event, as the login handler starts it: a deletion scheduled
    // outside any event would wait for an event loop that never starts.
    QTimer::singleShot(0, routine, [routine, &isStarting] {
        isStarting = true;
        routine->startAndDeleteLater();
        isStarting = false;
    });
    EXPECT_TRUE(waitUntil([&outcome] { return !outcome.responses.isEmpty(); }));
    return outcome;
}

LoginRequest login(const QString &userName, const QString &password,
                   ClientType clientType = ClientType::Windows,
                   const QString &deviceToken = QString())
{
    return LoginRequest(41, userName, password, clientType, deviceToken, true);
}

TEST(LoginViaLocalDatabaseRoutineTest, statusOfEachCheckInOrder)
{
    TestServer server;
    const QString hash = User::passwordHash(kPassword);
    const qint64 erin = server.addUser(QStringLiteral("erin"), hash);
    server.addUser(QStringLiteral("frank"), hash, UserStatus::Suspended);
    server.addUser(QStringLiteral("gone"), hash, UserStatus::DeletionInProgress);
    server.addUser(QStringLiteral("nohash"), QStringLiteral(""));

    struct Case
    {
        const char *name;
        QString userName;
        QString password;
        LoginResponseStatus status;
    };
    const Case cases[] = {
        {"unknown name", QStringLiteral("nobody"), kPassword, LoginResponseStatus::NoSuchUserError},
        {"name is case-sensitive", QStringLiteral("Erin"), kPassword,
         LoginResponseStatus::NoSuchUserError},
        {"suspended, right password", QStringLiteral("frank"), kPassword,
         LoginResponseStatus::AccountIsNotActiveError},
        {"suspended, wrong password: state first", QStringLiteral("frank"), QStringLiteral("x"),
         LoginResponseStatus::AccountIsNotActiveError},
        {"being deleted", QStringLiteral("gone"), kPassword,
         LoginResponseStatus::AccountIsNotActiveError},
        {"wrong password", QStringLiteral("erin"), QStringLiteral("s3cret"),
         LoginResponseStatus::InvalidPasswordError},
        {"empty password", QStringLiteral("erin"), QString(),
         LoginResponseStatus::InvalidPasswordError},
        {"hash in upper case", QStringLiteral("erin"), hash.toUpper(),
         LoginResponseStatus::InvalidPasswordError},
        {"hash of the hash", QStringLiteral("erin"), User::passwordHash(hash),
         LoginResponseStatus::InvalidPasswordError},
        {"no stored hash, empty password", QStringLiteral("nohash"), QString(),
         LoginResponseStatus::InvalidPasswordError},
        {"password", QStringLiteral("erin"), kPassword, LoginResponseStatus::Success},
        {"stored hash in place of the password", QStringLiteral("erin"), hash,
         LoginResponseStatus::Success},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int sessionsBefore = server.sessions()->numberOfUserSessions();
        const Outcome outcome = runRoutine(server, login(c.userName, c.password));
        ASSERT_EQ(outcome.responses.size(), 1);
        EXPECT_TRUE(outcome.isAllDuringStart);
        const LoginResponse &response = outcome.responses.first();
        EXPECT_EQ(response.status(), c.status);
        EXPECT_EQ(response.requestId(), 41);
        EXPECT_FALSE(response.isCloudModeEnabled());
        EXPECT_FALSE(response.isNull());
        if (c.status == LoginResponseStatus::Success) {
            UserSession *session = outcome.sessions.first();
            ASSERT_NE(session, nullptr);
            EXPECT_EQ(response.userId(), erin);
            EXPECT_EQ(response.userSessionId(), session->userSessionId());
            EXPECT_EQ(session->userSessionId().size(), UserSession::kUserSessionIdSize);
            EXPECT_EQ(server.sessions()->findUserSessionByUserSessionId(response.userSessionId()),
                      session);
            EXPECT_EQ(session->userId(), erin);
            EXPECT_EQ(session->clientType(), ClientType::Windows);
            EXPECT_TRUE(session->isClientSignedByProductionCertificate());
            EXPECT_EQ(server.sessions()->numberOfUserSessions(), sessionsBefore + 1);
        } else {
            EXPECT_EQ(outcome.sessions.first(), nullptr);
            EXPECT_EQ(response.userId(), -1);
            EXPECT_TRUE(response.userSessionId().isEmpty());
            EXPECT_EQ(server.sessions()->numberOfUserSessions(), sessionsBefore);
        }
    }
}

TEST(LoginViaLocalDatabaseRoutineTest, passwordCheckAcceptsBothFormsAndNothingElse)
{
    const QString hash = User::passwordHash(kPassword);
    struct Case
    {
        const char *name;
        QString sent;
        QString stored;
        bool matches;
    };
    const Case cases[] = {
        {"password", kPassword, hash, true},
        {"stored hash", hash, hash, true},
        {"non-ASCII password", QStringLiteral("pässwört"),
         User::passwordHash(QStringLiteral("pässwört")), true},
        {"other password", QStringLiteral("s3cret?"), hash, false},
        {"hash cut short", hash.left(39), hash, false},
        {"hash with a tail", hash + QLatin1Char('0'), hash, false},
        {"empty against empty", QString(), QString(), false},
        {"anything against empty", kPassword, QString(), false},
        {"hash of empty against empty", User::passwordHash(QString()), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoginViaLocalDatabaseRoutine::isPasswordMatching(c.sent, c.stored), c.matches);
    }
}

TEST(LoginViaLocalDatabaseRoutineTest, mobileSessionIsReusedOnlyForTheSameDeviceToken)
{
    struct Case
    {
        const char *name;
        ClientType firstType;
        QString firstToken;
        ClientType secondType;
        QString secondToken;
        bool isReused;
    };
    const Case cases[] = {
        {"same Android device", ClientType::Android, QStringLiteral("tok-a"), ClientType::Android,
         QStringLiteral("tok-a"), true},
        {"same iOS device", ClientType::iOS, QStringLiteral("tok-i"), ClientType::iOS,
         QStringLiteral("tok-i"), true},
        {"two Android devices without token", ClientType::Android, QString(), ClientType::Android,
         QString(), false},
        {"iOS, other token", ClientType::iOS, QStringLiteral("tok-1"), ClientType::iOS,
         QStringLiteral("tok-2"), false},
        {"same token, other platform", ClientType::Android, QStringLiteral("tok"), ClientType::iOS,
         QStringLiteral("tok"), false},
        {"desktop", ClientType::Windows, QString(), ClientType::Windows, QString(), false},
        {"desktop with a token", ClientType::LinuxDesktop, QStringLiteral("t"),
         ClientType::LinuxDesktop, QStringLiteral("t"), false},
        {"web", ClientType::Web, QString(), ClientType::Web, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
        LogCapture log;
        const Outcome first = runRoutine(
            server, login(QStringLiteral("erin"), kPassword, c.firstType, c.firstToken));
        const Outcome second = runRoutine(
            server, login(QStringLiteral("erin"), kPassword, c.secondType, c.secondToken));
        ASSERT_EQ(first.responses.size(), 1);
        ASSERT_EQ(second.responses.size(), 1);
        ASSERT_EQ(first.responses.first().status(), LoginResponseStatus::Success);
        ASSERT_EQ(second.responses.first().status(), LoginResponseStatus::Success);
        EXPECT_EQ(first.sessions.first() == second.sessions.first(), c.isReused);
        EXPECT_EQ(first.responses.first().userSessionId()
                      == second.responses.first().userSessionId(),
                  c.isReused);
        EXPECT_EQ(server.sessions()->numberOfUserSessions(), c.isReused ? 1 : 2);
        EXPECT_EQ(log.contains(QStringLiteral("UserSession found for")), c.isReused);
        EXPECT_EQ(second.sessions.first()->clientDeviceToken(), c.secondToken);
    }
}

TEST(LoginViaLocalDatabaseRoutineTest, reportsHostingModeAndEndsOnTheNextPass)
{
    TestServer server(true);
    server.addUser(QStringLiteral("erin"), User::passwordHash(kPassword));
    const Outcome success = runRoutine(server, login(QStringLiteral("erin"), kPassword));
    const Outcome failure = runRoutine(server, login(QStringLiteral("erin"), QStringLiteral("no")));
    ASSERT_EQ(success.responses.size(), 1);
    ASSERT_EQ(failure.responses.size(), 1);
    EXPECT_TRUE(success.responses.first().isCloudModeEnabled());
    EXPECT_TRUE(failure.responses.first().isCloudModeEnabled());
    // Nobody deletes it but itself.
    EXPECT_TRUE(waitUntil([&] { return success.routine.isNull() && failure.routine.isNull(); }));
}

} // namespace
