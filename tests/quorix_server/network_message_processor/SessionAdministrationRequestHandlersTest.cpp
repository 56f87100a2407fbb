/*
 * Drives the server's session administration requests through logged-in clients and checks both
 * the answer and what the server holds afterwards. In each test a World provides the server and
 * its clients; a client sends a request, and the test reads the result back from the session pool,
 * the user engine, the presence manager or the disk. Delete requests name a session by its hash
 * while the pool is searched by the raw id, so the tests save the raw id before a session ends.
 * The crash report test also redirects the data home, which must happen before the logger is asked
 * for its directory.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ApplicationLogger.h"
#include "DeleteServerCrashReportsRequest.h"
#include "DeleteUserSessionRequest.h"
#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "EngineErrorTexts.h"
#include "EngineSeed.h"
#include "ForceUserToChangeItsPasswordRequest.h"
#include "ForceUserToChangeItsPasswordResponse.h"
#include "Permission.h"
#include "PresenceStatusManager.h"
#include "RequestWorld.h"
#include "ServerCrashReportsRequest.h"
#include "ServerCrashReportsResponse.h"
#include "SetIdleStateRequest.h"
#include "SetPresenceStatusRequest.h"
#include "SetUserSessionSettingsRequest.h"
#include "UserSession.h"
#include "UserSessionInfosRequest.h"
#include "UserSessionInfosResponse.h"
#include "UserSessionPool.h"

using namespace client_server_protocol;
using namespace request_world;
namespace seed = engine_test::seed;

namespace {

// Delete requests and session lists carry this hash, not the id itself. It is read from the live
// session, so it has to be taken before the session ends; with no session it is empty.
QByteArray hashOf(World &world, Client *client)
{
    UserSession *session = sessionOf(world, client);
    return session ? session->userSessionIdHash() : QByteArray();
}

// Polls the pool until the lookup finds nothing and gives the result of that wait, so a session
// that stays makes the caller's check fail. It needs the raw id, which the caller must have saved
// beforehand.
bool sessionEnds(World &world, const QByteArray &userSessionId)
{
    return waitUntil([&] {
        return !world.server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId);
    });
}

// Gives the user by value, so a copy read before a request can be compared with a second one read
// after it.
User storedUser(World &world, qint64 userId)
{
    return world.engine()->userEngine()->findUserByUserId(userId);
}

} // namespace

TEST(SessionAdministrationRequestHandlersTest, OwnSessionSettingsIdleStateAndPresenceAreStored)
{
    World world;
    Client *alice = world.loggedIn("alice");
    UserSession *session = sessionOf(world, alice);
    ASSERT_TRUE(session);

    // Two flags are set and one is not, so a handler that stored one value for all three would
    // fail the comparison below.
    const UserSessionSettings settings(true, true, false);
    const auto settingsAnswer = alice->request<SetUserSessionSettingsResponse>(
        SetUserSessionSettingsRequest(21, settings));
    ASSERT_TRUE(settingsAnswer);
    EXPECT_EQ(settingsAnswer->error().errorCode(), ResponseErrorCode::NoError);
    // Read right after the answer without a wait: the handler has to store the settings before it
    // replies. The idle flag below is checked the same way.
    EXPECT_TRUE(session->userSessionSettings() == settings);

    const auto idleAnswer = alice->request<SetIdleStateResponse>(SetIdleStateRequest(22, true));
    ASSERT_TRUE(idleAnswer);
    EXPECT_EQ(idleAnswer->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_TRUE(session->isIdle());

    const auto presenceAnswer = alice->request<SetPresenceStatusResponse>(
        SetPresenceStatusRequest(23, PresenceStatus::BusyMeeting));
    ASSERT_TRUE(presenceAnswer);
    EXPECT_EQ(presenceAnswer->error().errorCode(), ResponseErrorCode::NoError);
    // Unlike the two values above, the presence status is polled, so it may take effect after the
    // answer. It is read per user from the presence manager and not from the session.
    EXPECT_TRUE(waitUntil([&] {
        return world.server()->presenceStatusManager()->finalPresenceStatus(seed::kAlice)
            == PresenceStatus::BusyMeeting;
    }));
}

TEST(SessionAdministrationRequestHandlersTest, UsersDeleteTheirOwnSessionsAndOnlyAdminsOthers)
{
    World world;
    Client *aliceFirst = world.loggedIn("alice");
    Client *aliceSecond = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    Client *root = world.loggedIn(kAdminName);

    // Another user's session stays, and the denial says why.
    const QByteArray aliceFirstId = aliceFirst->userSessionId();
    // bob neither owns this session nor is an administrator. The hash belongs to a live session,
    // so the refusal tested here is about permission and not about a missing session.
    const auto denied = bob->request<DeleteUserSessionResponse>(
        DeleteUserSessionRequest(31, hashOf(world, aliceFirst)));
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->error().errorText(), Permission::denied().toString());
    EXPECT_TRUE(sessionOf(world, aliceFirst));

    // One's other session.
    const auto own = aliceSecond->request<DeleteUserSessionResponse>(
        DeleteUserSessionRequest(32, hashOf(world, aliceFirst)));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->error().errorCode(), ResponseErrorCode::NoError);
    // The answer may come before the session is gone, so its end is waited for.
    EXPECT_TRUE(sessionEnds(world, aliceFirstId));

    // The session the request arrives on: it ends, and its connections go
    // with it, after the answer was written out.
    const QByteArray aliceSecondId = aliceSecond->userSessionId();
    // Taken before the send, so that the answer is found even if it arrived while sessionEnds was
    // still polling.
    const size_t mark = aliceSecond->mark();
    aliceSecond->send(DeleteUserSessionRequest(33, hashOf(world, aliceSecond)));
    EXPECT_TRUE(sessionEnds(world, aliceSecondId));
    const auto ownThis = aliceSecond->waitFor<DeleteUserSessionResponse>(mark);
    ASSERT_TRUE(ownThis);
    EXPECT_EQ(ownThis->error().errorCode(), ResponseErrorCode::NoError);

    // An administrator ends anyone's session; a hash of no session is fine.
    const QByteArray bobId = bob->userSessionId();
    const auto byAdmin = root->request<DeleteUserSessionResponse>(
        DeleteUserSessionRequest(34, hashOf(world, bob)));
    ASSERT_TRUE(byAdmin);
    EXPECT_EQ(byAdmin->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_TRUE(sessionEnds(world, bobId));

    const auto unknown = root->request<DeleteUserSessionResponse>(
        DeleteUserSessionRequest(35, QByteArray(20, 'x')));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->error().errorCode(), ResponseErrorCode::NoError);
    // The requester's own session must survive a delete that matched nothing.
    EXPECT_TRUE(sessionOf(world, root));
}

TEST(SessionAdministrationRequestHandlersTest, AdministratorListsAnotherUsersSessions)
{
    World world;
    Client *aliceFirst = world.loggedIn("alice");
    Client *aliceSecond = world.loggedIn("alice");
    Client *root = world.loggedIn(kAdminName);

    const auto answer
        = root->request<UserSessionInfosResponse>(UserSessionInfosRequest(41, seed::kAlice));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(answer->userId(), seed::kAlice);
    // The test does not rely on the order in which sessions are listed, so both lists are sorted.
    // Comparing whole lists also catches a surplus entry, such as the administrator's own session.
    QList<QByteArray> hashes;
    for (const UserSessionInfo &info : answer->userSessionInfos()) {
        hashes.append(info.userSessionIdHash());
    }
    std::sort(hashes.begin(), hashes.end());
    QList<QByteArray> expected {hashOf(world, aliceFirst), hashOf(world, aliceSecond)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hashes, expected);

    // dave has not logged in here, which must give an empty list under his own user id.
    const auto none
        = root->request<UserSessionInfosResponse>(UserSessionInfosRequest(42, seed::kDave));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->userId(), seed::kDave);
    EXPECT_TRUE(none->userSessionInfos().isEmpty());
}

TEST(SessionAdministrationRequestHandlersTest, ForcedResetReplacesThePasswordAndSetsTheFlag)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    // Snapshot for the comparisons below; it also supplies the user name for the login with the
    // old password.
    const User before = storedUser(world, seed::kBob);

    const auto answer = root->request<ForceUserToChangeItsPasswordResponse>(
        ForceUserToChangeItsPasswordRequest(51, seed::kBob));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(answer->userId(), seed::kBob);
    // The temporary password must be 32 lower-case hex digits; on failure the one received is
    // printed.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(answer->newTemporaryPassword())
                    .hasMatch())
        << answer->newTemporaryPassword().toStdString();

    const User after = storedUser(world, seed::kBob);
    // What is stored has to be the hash of the very password in the answer, or the user could not
    // log in with it.
    EXPECT_EQ(after.passwordHash(), User::passwordHash(answer->newTemporaryPassword()));
    EXPECT_NE(after.passwordHash(), before.passwordHash());
    EXPECT_TRUE(after.properties().isUserForcedToChangeItsPassword());
    // Fields that have nothing to do with the password must come through the reset unchanged.
    EXPECT_EQ(after.userName(), before.userName());
    EXPECT_EQ(after.isAdmin(), before.isAdmin());
    EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());

    // The old password stops working at once.
    Client *late = world.connect();
    // The handshake comes first on the new connection, then the login.
    ASSERT_TRUE(late->request<HandshakeResponse>(HandshakeRequest(1, 21, HostPort())));
    const auto oldLogin = late->request<LoginResponse>(LoginRequest(
        2, before.userName(), seededPassword("bob"), ClientType::Windows, QString(), false));
    ASSERT_TRUE(oldLogin);
    // Whatever refusal the server picks will do here, as long as it is not Success.
    EXPECT_NE(oldLogin->status(), LoginResponseStatus::Success);

    // Two resets give two different passwords.
    const auto again = root->request<ForceUserToChangeItsPasswordResponse>(
        ForceUserToChangeItsPasswordRequest(52, seed::kBob));
    ASSERT_TRUE(again);
    EXPECT_NE(again->newTemporaryPassword(), answer->newTemporaryPassword());
    // The second reset works on a user who is already flagged, and the stored hash follows the
    // latest password.
    EXPECT_EQ(storedUser(world, seed::kBob).passwordHash(),
              User::passwordHash(again->newTemporaryPassword()));

    // For an unknown user the answer still carries the requested id, along with the error text and
    // no password.
    const auto missing = root->request<ForceUserToChangeItsPasswordResponse>(
        ForceUserToChangeItsPasswordRequest(53, seed::kMissing));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error().errorText(), userNotFoundText(seed::kMissing));
    EXPECT_EQ(missing->userId(), seed::kMissing);
    EXPECT_TRUE(missing->newTemporaryPassword().isEmpty());
}

TEST(SessionAdministrationRequestHandlersTest, ForcedResetIsRefusedWithTheDirectoryOn)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    // Directory logins on; carol stays a locally created user.
    const DirectoryServerOptions &defaults = DirectoryServerOptions::defaultOptions();
    // Set on the running server after root has logged in, so the handler has to look at the
    // options in force when the request comes.
    world.engine()->serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
        true, HostPort(QStringLiteral("127.0.0.1"), 389), false, defaults.adminDn(),
        defaults.adminPassword(), defaults.baseDnForUserAuth(), defaults.attrNameForUserAuth(),
        false, defaults.userSyncIntervalInMillis(), defaults.fieldMapping()));
    const User before = storedUser(world, seed::kCarol);

    const auto answer = root->request<ForceUserToChangeItsPasswordResponse>(
        ForceUserToChangeItsPasswordRequest(61, seed::kCarol));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error().errorText(),
              QStringLiteral("User password reset is not available when using Directory Server"));
    EXPECT_EQ(answer->userId(), seed::kCarol);
    EXPECT_TRUE(answer->newTemporaryPassword().isEmpty());
    // A refusal must leave the user untouched: neither the hash nor the flag may have changed.
    EXPECT_EQ(storedUser(world, seed::kCarol).passwordHash(), before.passwordHash());
    EXPECT_FALSE(storedUser(world, seed::kCarol).properties().isUserForcedToChangeItsPassword());
}

// Crash reports live in the logger's directory under the data home; each
// test gets its own.
class SessionAdministrationCrashReportsTest : public ::testing::Test
{
protected:
    // The variable has to be set before the logger is asked for its directory. The last check
    // stops the test if that directory is not under the temporary one, because the test later
    // deletes the crash reports and must not reach real ones.
    void SetUp() override
    {
        ASSERT_TRUE(m_dataHome.isValid());
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
        m_dir = ApplicationLogger::instance()->crashReportsDir();
        ASSERT_TRUE(m_dir.absolutePath().startsWith(m_dataHome.path()));
    }
    // qgetenv gives an empty array both for an unset variable and for an empty one, so a variable
    // that was set but empty ends up unset.
    void TearDown() override
    {
        if (m_previousDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", m_previousDataHome);
        }
    }
    // A report written at the given second, so the logger lists them in
    // that order.
    QString writeReport(const QString &name, const QByteArray &content, qint64 second)
    {
        const QString path = m_dir.absoluteFilePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        EXPECT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000 + second),
                                     QFileDevice::FileModificationTime));
        file.close();
        // The absolute path is part of the report text the server sends, so the tests need it to
        // build what they expect.
        return path;
    }

    // Removed with its contents when the fixture is destroyed, so no report outlives the test.
    QTemporaryDir m_dataHome;
    // The value from before SetUp; empty makes TearDown unset the variable.
    QByteArray m_previousDataHome;
    QDir m_dir;
};

TEST_F(SessionAdministrationCrashReportsTest,
       NewestReportsComeFirstUpToTheLimitAndDeletionEmptiesTheList)
{
    // b.log is written second and with the later time, so it must be listed first although its
    // name sorts after a.log.
    const QString oldest = writeReport(QStringLiteral("a.log"), "first crash", 1);
    const QString middle = writeReport(QStringLiteral("b.log"), "second crash", 2);
    World world;
    Client *root = world.loggedIn(kAdminName);
    // The text expected for one report: a line with the path, an empty line, both ended by CRLF,
    // then the file's content.
    const auto report = [](const QString &path, const char *text) {
        return QStringLiteral("File: ") + path + QStringLiteral("\r\n\r\n")
            + QString::fromLatin1(text);
    };

    // A limit of 1 keeps only the newest report, 10 is more than there are and gives both, and 0
    // or -1 gives none.
    const struct
    {
        qint32 limit;
        QStringList expected;
    } cases[] = {
        {1, {report(middle, "second crash")}},
        {2, {report(middle, "second crash"), report(oldest, "first crash")}},
        {10, {report(middle, "second crash"), report(oldest, "first crash")}},
        {0, {}},
        {-1, {}},
    };
    // Incremented before use, so the five cases send ids 71 to 75, clear of the 80 and 81 used
    // later.
    qint32 requestId = 70;
    for (const auto &c : cases) {
        const auto answer = root->request<ServerCrashReportsResponse>(
            ServerCrashReportsRequest(++requestId, c.limit));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->crashReports(), c.expected) << "limit " << c.limit;
    }

    const auto deleted
        = root->request<DeleteServerCrashReportsResponse>(DeleteServerCrashReportsRequest(80));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->error().errorCode(), ResponseErrorCode::NoError);
    // Checked on disk too, since an empty list alone would not show that the files are gone.
    EXPECT_FALSE(QFile::exists(oldest));
    EXPECT_FALSE(QFile::exists(middle));
    const auto after = root->request<ServerCrashReportsResponse>(ServerCrashReportsRequest(81, 10));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->crashReports().isEmpty());
}
