// Logins of directory users through the login request, against a private
// slapd on loopback: the administrator's bind, the search for the user's
// entry, the bind as that entry, the local copy and every way it can fail.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "LogCapture.h"
#include "RequestWorld.h"
#include "SlapdServer.h"
#include "StorageTestSupport.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPropertyKey.h"
#include "UserSessionPool.h"
#include "serialization/ArgList.h"

using namespace request_world;

namespace {

// Builds the mapping from its serialized form: the property key as a 16-bit integer, then the name
// of the directory attribute that fills it. The order matters, because fromByteArray() gets only
// the raw bytes. With this mapping a directory value such as "givenName: Erin" ends up as the
// first name of the local copy.
DirectoryFieldMapping firstNameMapping()
{
    ArgList args;
    args.addInt16(qint16(UserPropertyKey(UserPropertyKey::FirstName).value()));
    args.addString(QStringLiteral("givenName"));
    return DirectoryFieldMapping::fromByteArray(args.toByteArray());
}

// Passes LDAP traffic on to the directory, but keeps back the directory's
// answers on one connection (counted from 1) until released, so that a test
// can act while a login waits for that answer.
class HoldingProxy : public QObject
{
public:
    // heldConnection counts from 1 in the order connections are accepted, so the proxy must be
    // made right before the login under test: connections of earlier logins must not pass through
    // it.
    HoldingProxy(const QString &host, quint16 port, int heldConnection)
        : m_host(host)
        , m_port(port)
        , m_heldConnection(heldConnection)
    {
        // Port 0 lets the system choose a free port, so callers have to read the real one from
        // port().
        m_listener.listen(QHostAddress::LocalHost, 0);
        connect(&m_listener, &QTcpServer::newConnection, this, &HoldingProxy::onNewConnection);
    }

    quint16 port() const { return m_listener.serverPort(); }
    // Stays zero until the directory has answered on the held connection, so a test can poll it to
    // learn that a login has reached that step.
    qsizetype heldBytes() const { return m_held.size(); }

    void release()
    {
        // The flag is set before the flush so that everything the directory sends from now on goes
        // straight through. If the held connection has not come yet, m_heldClient is null and
        // nothing will be kept back when it does.
        m_isReleased = true;
        if (m_heldClient && !m_held.isEmpty()) {
            m_heldClient->write(m_held);
        }
        m_held.clear();
    }

private:
    void onNewConnection()
    {
        // One newConnection signal may stand for several waiting connections, hence the loop until
        // there are none.
        while (QTcpSocket *client = m_listener.nextPendingConnection()) {
            // Both sockets become children of the proxy and are not deleted before it, so
            // m_heldClient stays valid even after its connection has closed.
            client->setParent(this);
            auto *upstream = new QTcpSocket(this);
            // The counter is raised before it is compared: the first connection makes it 1, and a
            // proxy made with 2 holds the second. The lambda below captures the result by value,
            // so later connections do not change it.
            const bool isHeld = ++m_connections == m_heldConnection;
            if (isHeld) {
                m_heldClient = client;
            }
            // What the client sends before the directory is reached waits
            // in the client socket.
            connect(upstream, &QTcpSocket::connected, client,
                    [client, upstream] { upstream->write(client->readAll()); });
            // Until the upstream socket is connected the bytes are left unread in the client
            // socket. The connected handler above then sends them in one go, so nothing is lost or
            // sent twice.
            connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
                if (upstream->state() == QAbstractSocket::ConnectedState) {
                    upstream->write(client->readAll());
                }
            });
            connect(upstream, &QTcpSocket::readyRead, client, [this, client, upstream, isHeld] {
                const QByteArray bytes = upstream->readAll();
                if (isHeld && !m_isReleased) {
                    // Appended rather than assigned, since one answer may arrive in several
                    // pieces. The client gets them in their order on release.
                    m_held += bytes;
                } else {
                    client->write(bytes);
                }
            });
            // Closing either side closes the other, so the login and the directory each see the
            // end of a connection as they would without the proxy.
            connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
            connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            // Started last, when all handlers are in place, so that no signal of the upstream
            // socket can be missed.
            upstream->connectToHost(m_host, m_port);
        }
    }

    QTcpServer m_listener;
    const QString m_host;
    const quint16 m_port;
    const int m_heldConnection;
    int m_connections = 0;
    QTcpSocket *m_heldClient = nullptr;
    QByteArray m_held;
    bool m_isReleased = false;
};

// Gives each test its own slapd with a few fixed entries and its own World whose engine is pointed
// at that slapd. Tests vary the setup by passing changed options to setOptions() and look at the
// outcome through login() and user().
class DirectoryLoginTest : public ::testing::Test
{
protected:
    // A skip or a failed assertion in here keeps the test body from running, so tests may rely on
    // a running directory, its entries and a World with working options.
    void SetUp() override
    {
        if (!SlapdServer::isAvailable()) {
            GTEST_SKIP() << "slapd is not installed";
        }
        QString error;
        ASSERT_TRUE(m_slapd.start(&error)) << error.toStdString();
        // The third argument carries further attributes of the entry. givenName is the one that
        // firstNameMapping() reads.
        ASSERT_TRUE(m_slapd.addUser("erin", "erin-pw", "givenName: Erin\n", &error))
            << error.toStdString();
        // The same login name in two branches of the tree.
        ASSERT_TRUE(m_slapd.addUser("twin", "twin-pw", {}, &error)) << error.toStdString();
        // The branch has to exist before the entry below it can be added.
        ASSERT_TRUE(m_slapd.add("dn: ou=staff," + m_slapd.baseDn().toUtf8()
                                    + "\nobjectClass: organizationalUnit\nou: staff\n",
                                &error))
            << error.toStdString();
        // Both twins have the same password, so a refused login can only come from the name being
        // found twice and not from a wrong password.
        ASSERT_TRUE(m_slapd.add("dn: uid=twin,ou=staff," + m_slapd.baseDn().toUtf8()
                                    + "\nobjectClass: inetOrgPerson\nuid: twin\ncn: t\nsn: t\n"
                                      "userPassword: twin-pw\n",
                                &error))
            << error.toStdString();
        // A name the directory takes and a local account may not have.
        ASSERT_TRUE(m_slapd.addUser(QString::fromUtf8("j\xc3\xbcrgen"), "pw", {}, &error))
            << error.toStdString();
        m_world = std::make_unique<World>();
        setOptions(options());
    }

    DirectoryServerOptions options(const QString &adminPassword = {}, const QString &base = {},
                                   quint16 port = 0) const
    {
        return DirectoryServerOptions(
            true, HostPort(m_slapd.host(), port ? port : m_slapd.port()), false, m_slapd.adminDn(),
            adminPassword.isEmpty() ? m_slapd.adminPassword() : adminPassword,
            base.isEmpty() ? m_slapd.baseDn() : base, QStringLiteral("uid"), false, 3600000,
            firstNameMapping());
    }

    void setOptions(const DirectoryServerOptions &options) const
    {
        engine()->serverPropertyEngine()->setDirectoryServerOptions(options);
    }

    Engine *engine() const { return m_world->engine(); }
    // Tests check the result with isNull() to tell whether a local account of that name exists.
    User user(const QString &userName) const
    {
        return engine()->userEngine()->findUserByUserName(userName);
    }

    // A client that shook hands, as every client does before it logs in.
    Client *client() const
    {
        Client *client = m_world->connect();
        // An EXPECT, because the fatal ASSERT macros can only be used in functions that return
        // void.
        EXPECT_TRUE(client->request<HandshakeResponse>(HandshakeRequest(1, 21, HostPort())));
        return client;
    }

    // Uses a fresh connection for each attempt, with the fixed request id 77. A missing answer is
    // turned into UnknownError with id 0, so tests that expect UnknownError from the server send
    // the request themselves and check that an answer came.
    LoginResponse login(const QString &userName, const QString &password) const
    {
        const auto response = client()->request<LoginResponse>(
            LoginRequest(77, userName, password, ClientType::Windows, QString(), false));
        return response
            ? *response
            : LoginResponse(0, LoginResponseStatus::UnknownError, QByteArray(), -1, false);
    }

    SlapdServer m_slapd;
    std::unique_ptr<World> m_world;
};

} // namespace

// Follows one account through its life: the first login creates the local copy, a change in the
// directory makes the old password useless, and a login with the new password updates the same
// copy.
TEST_F(DirectoryLoginTest, firstLoginCopiesTheEntryAndLaterOnesFollowTheDirectory)
{
    ASSERT_TRUE(user("erin").isNull());
    const LoginResponse first = login("erin", "erin-pw");
    ASSERT_EQ(first.status(), LoginResponseStatus::Success);
    const User created = user("erin");
    ASSERT_FALSE(created.isNull());
    EXPECT_FALSE(first.userSessionId().isEmpty());
    EXPECT_EQ(first.userId(), created.userId());
    EXPECT_TRUE(created.properties().isUserFromDirectoryServer());
    EXPECT_EQ(created.status(), UserStatus::Active);
    // The copy stores the hash of the password that was typed in.
    EXPECT_EQ(created.passwordHash(), User::passwordHash("erin-pw"));
    EXPECT_EQ(created.properties().firstName(), "Erin");

    QString error;
    // The line with a single dash separates two changes of one LDIF record, so password and first
    // name change in the same operation.
    ASSERT_TRUE(m_slapd.modify("dn: " + m_slapd.userDn("erin").toUtf8()
                                   + "\nchangetype: modify\nreplace: userPassword\n"
                                     "userPassword: erin-new\n-\nreplace: givenName\n"
                                     "givenName: Erin B.\n",
                               &error))
        << error.toStdString();

    // The directory alone decides: neither the old password, whose hash is
    // still stored, nor that hash itself lets the user in, and the local
    // copy stays as it was.
    for (const QString &stale : {QStringLiteral("erin-pw"), User::passwordHash("erin-pw")}) {
        SCOPED_TRACE(stale.toStdString());
        const LoginResponse refused = login("erin", stale);
        EXPECT_EQ(refused.status(), LoginResponseStatus::DirectoryServerInvalidCredentialsError);
        EXPECT_TRUE(refused.userSessionId().isEmpty());
        // A refused login carries no session and -1 in place of a user id.
        EXPECT_EQ(refused.userId(), -1);
        EXPECT_EQ(user("erin").passwordHash(), User::passwordHash("erin-pw"));
        EXPECT_EQ(user("erin").properties().firstName(), "Erin");
    }

    // The existing copy is updated before the local check runs.
    const LoginResponse again = login("erin", "erin-new");
    ASSERT_EQ(again.status(), LoginResponseStatus::Success);
    // The same user id shows that the copy was updated and not deleted and made anew, while the
    // session is a new one.
    EXPECT_EQ(again.userId(), created.userId());
    EXPECT_NE(again.userSessionId(), first.userSessionId());
    EXPECT_EQ(user("erin").passwordHash(), User::passwordHash("erin-new"));
    EXPECT_EQ(user("erin").properties().firstName(), "Erin B.");
}

TEST_F(DirectoryLoginTest, everyFailureEndsWithItsStatusAndChangesNoLocalData)
{
    // One way to fail. Empty values for adminPassword and base select the working ones through
    // options(), so each row spoils a single thing.
    struct Case
    {
        const char *name;
        QString adminPassword;
        QString base;
        QString userName;
        QString password;
        LoginResponseStatus status;
        // A debug line the failure leaves, or nothing.
        QString logLine;
    };
    const Case cases[] = {
        {"administrator password wrong",
         "wrong",
         {},
         "erin",
         "erin-pw",
         LoginResponseStatus::DirectoryServerMisconfigurationError,
         {}},
        {"no entry",
         {},
         {},
         "nobody",
         "pw",
         LoginResponseStatus::NoSuchUserError,
         "Directory Server search empty, search query: \"uid=nobody\""},
        {"two entries",
         {},
         {},
         "twin",
         "twin-pw",
         LoginResponseStatus::DirectoryServerDuplicateUsersError,
         "Directory Server search found duplicates, search query: \"uid=twin\""},
        {"search fails",
         {},
         "ou=missing,dc=quorix,dc=test",
         "erin",
         "erin-pw",
         LoginResponseStatus::DirectoryServerUserSearchError,
         "Directory Server search failure, search query: \"uid=erin\""},
        {"user password wrong",
         {},
         {},
         "erin",
         "erin-wrong",
         LoginResponseStatus::DirectoryServerInvalidCredentialsError,
         {}},
        {"empty password",
         {},
         {},
         "erin",
         "",
         LoginResponseStatus::DirectoryServerInvalidCredentialsError,
         {}},
        {"name no local user may have",
         {},
         {},
         QString::fromUtf8("j\xc3\xbcrgen"),
         "pw",
         LoginResponseStatus::DirectoryServerUnsupportedUserNameError,
         {}},
    };
    // All cases share one World, which works only because no case may leave an account or a
    // session behind. The count is therefore compared after each of them.
    const int usersBefore = int(engine()->userEngine()->selectAllUsers().size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, which also undoes what the case before it had spoiled.
        setOptions(options(c.adminPassword, c.base));
        // Created inside the loop so that the count below covers this login alone.
        LogCapture log;
        const LoginResponse response = login(c.userName, c.password);
        EXPECT_EQ(response.status(), c.status)
            << LoginResponseStatus(c.status).name().toStdString() << " expected, got "
            << response.status().name().toStdString();
        // Id 77 proves that the server answered: the substitute that login() returns for a missing
        // answer has id 0.
        EXPECT_EQ(response.requestId(), 77);
        EXPECT_TRUE(response.userSessionId().isEmpty());
        EXPECT_EQ(response.userId(), -1);
        if (!c.logLine.isEmpty()) {
            // Exactly one line, so a search that was repeated would be noticed as well.
            EXPECT_EQ(log.count(c.logLine), 1) << log.messages().join('\n').toStdString();
        }
        // Without a password the directory is never asked; with one, the
        // administrator at least binds.
        EXPECT_EQ(log.contains("Directory Server binding, DN: " + m_slapd.adminDn()),
                  !c.password.isEmpty());
        // This covers the name that the directory accepts but a local account may not have: the
        // failure must come before anything is stored.
        EXPECT_TRUE(user(c.userName).isNull());
        EXPECT_EQ(engine()->userEngine()->selectAllUsers().size(), usersBefore);
        EXPECT_EQ(m_world->server()->userSessionPool()->numberOfUserSessions(), 0);
    }
}

// Tells three kinds of names apart while the directory is down: a copied user, an unknown name and
// a local account. Only the last can still log in.
TEST_F(DirectoryLoginTest, stoppedDirectoryLeavesLocalAccountsAlone)
{
    // Needed to create the local copy, so that the refusal below concerns a user whose password
    // hash is already stored.
    ASSERT_EQ(login("erin", "erin-pw").status(), LoginResponseStatus::Success);
    m_slapd.stop();
    // A copied user is not let in on the stored hash while the directory
    // is down.
    EXPECT_EQ(login("erin", "erin-pw").status(),
              LoginResponseStatus::DirectoryServerUnavailableError);
    // An unknown name is the directory's to decide, so the answer is that it cannot be reached and
    // not that there is no such user.
    EXPECT_EQ(login("nobody", "pw").status(), LoginResponseStatus::DirectoryServerUnavailableError);
    EXPECT_EQ(login("alice", seededPassword("alice")).status(), LoginResponseStatus::Success);
}

// Stops a login between the directory's answer to the user's bind and the copy step, changes the
// local account in that gap and lets the login go on. It has to end without a session and without
// touching the account, although the directory accepted the password.
TEST_F(DirectoryLoginTest, theCopyStepChangesOnlyTheAccountTheLoginStartedFrom)
{
    // What an administrator does while the directory checks erin's password.
    struct Case
    {
        const char *name;
        // Whether the login starts from an existing directory copy or from no local account at
        // all.
        bool isCopiedBefore;
        // Run while the answer is held back. It must leave a local account named erin with the
        // password local-pw, which the checks after the release rely on.
        std::function<void(Engine *)> meanwhile;
    };
    const auto createLocalErin = [](Engine *engine) {
        UserEngine *users = engine->userEngine();
        users->createUser(User(users->nextUserId(), QStringLiteral("erin"),
                               User::passwordHash(QStringLiteral("local-pw")), UserStatus::Active,
                               false, UserProperties(), 1000, 1000));
    };
    const Case cases[] = {
        {"a local account made where there was none", false, createLocalErin},
        {"the directory account replaced by a local one", true,
         [createLocalErin](Engine *engine) {
             UserEngine *users = engine->userEngine();
             users->deleteUser(users->findUserByUserName(QStringLiteral("erin")).userId());
             createLocalErin(engine);
         }},
        {"the directory account made local", true,
         [](Engine *engine) {
             // User id and name stay the same here and only the origin flag, the password and the
             // last time value change. Comparing the id alone would not reveal that the account
             // has changed hands.
             UserEngine *users = engine->userEngine();
             const User erin = users->findUserByUserName(QStringLiteral("erin"));
             UserProperties properties = erin.properties();
             properties.setIsUserFromDirectoryServer(false);
             users->updateUser(User(erin.userId(), erin.userName(),
                                    User::passwordHash(QStringLiteral("local-pw")), erin.status(),
                                    erin.isAdmin(), properties, erin.createdUtcMillis(), 2000));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a World without the account left by the case before. The options live in
        // the engine, so they have to be set again.
        m_world = std::make_unique<World>();
        setOptions(options());
        if (c.isCopiedBefore) {
            // This login goes straight to slapd before the proxy exists, so its connections do not
            // shift the count of held ones.
            ASSERT_EQ(login("erin", "erin-pw").status(), LoginResponseStatus::Success);
        }
        // The second connection is the bind as erin's own entry.
        HoldingProxy proxy(m_slapd.host(), m_slapd.port(), 2);
        setOptions(options({}, {}, proxy.port()));
        Client *waiting = client();
        // Taken before sending, so that waitFor() below considers only what arrives after this
        // point.
        const size_t mark = waiting->mark();
        waiting->send(LoginRequest(79, "erin", "erin-pw", ClientType::Windows, QString(), false));
        // Held bytes mean that the administrator's connection is behind the login and the
        // directory has answered the second one. Only then does the change fall into the gap this
        // test is about.
        ASSERT_TRUE(waitUntil([&] { return proxy.heldBytes() > 0; }));

        c.meanwhile(engine());
        // Remembered before the release as the state the account must still have afterwards.
        const User local = user("erin");
        ASSERT_FALSE(local.isNull());
        proxy.release();

        const auto response = waiting->waitFor<LoginResponse>(mark);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->requestId(), 79);
        EXPECT_EQ(response->status(), LoginResponseStatus::UnknownError);
        EXPECT_TRUE(response->userSessionId().isEmpty());
        // The local account keeps its own password and stays local.
        EXPECT_EQ(user("erin"), local);
        // The directory knows erin only by erin-pw, so success with local-pw can come from nowhere
        // but the local account.
        EXPECT_EQ(login("erin", "local-pw").status(), LoginResponseStatus::Success);
    }
}

// The directory's answer comes in a pass of its own: a storage that fails
// while the entry is copied still gives the login its one answer, keeps no
// part of the copy, and the next login goes through.
TEST_F(DirectoryLoginTest, storageFailingDuringTheCopyStillAnswersTheLogin)
{
    const QString path = m_world->fixture().databaseFilePathName();
    // In SQLite a TEMP trigger exists only for the connection that created it, so it has to be
    // made on the connection the engine writes through. It aborts each insert into USER and so
    // makes the copy fail, while reading still works.
    ASSERT_TRUE(storage_test::execOnConnection(
        path,
        QStringLiteral("CREATE TEMP TRIGGER FAIL_COPY BEFORE INSERT ON USER BEGIN "
                       "SELECT RAISE(ABORT, 'disk I/O error'); END")));
    LogCapture log;
    // Sent by hand and not through login(), whose substitute for a missing answer is UnknownError
    // too and would hide that the server stayed silent.
    Client *waiting = client();
    const size_t mark = waiting->mark();
    waiting->send(LoginRequest(81, "erin", "erin-pw", ClientType::Windows, QString(), false));
    const auto response = waiting->waitFor<LoginResponse>(mark);
    ASSERT_TRUE(response) << log.messages().join('\n').toStdString();
    EXPECT_EQ(response->requestId(), 81);
    EXPECT_EQ(response->status(), LoginResponseStatus::UnknownError);
    EXPECT_TRUE(response->userSessionId().isEmpty());
    // Shows that the answer stems from the storage failure and not from some other error with the
    // same status.
    EXPECT_TRUE(log.contains(QStringLiteral("StorageException at ")));
    EXPECT_TRUE(user("erin").isNull());

    // With the trigger gone the same login must succeed, which shows that the failed copy left
    // nothing in the way.
    ASSERT_TRUE(storage_test::execOnConnection(path, QStringLiteral("DROP TRIGGER FAIL_COPY")));
    EXPECT_EQ(login("erin", "erin-pw").status(), LoginResponseStatus::Success);
}

// Changes the options while a login hangs on a directory that does not answer. That login must end
// at once with its own response, and must neither wait for a timeout nor go on with the new
// directory.
TEST_F(DirectoryLoginTest, changedOptionsEndALoginThatWaitsForTheDirectory)
{
    // A peer that takes the connection and the bind but never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    setOptions(options({}, {}, silent.serverPort()));
    Client *waiting = client();
    const size_t mark = waiting->mark();
    waiting->send(LoginRequest(78, "erin", "erin-pw", ClientType::Windows, QString(), false));
    // Filled by the polling lambda once the connection arrives. The socket belongs to the
    // listening server and so lives until the end of the test.
    QTcpSocket *peer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        if (!peer) {
            peer = silent.nextPendingConnection();
        }
        // Unread bytes mean that the request has been sent, so the login is now waiting for the
        // answer.
        return peer && peer->bytesAvailable() > 0;
    }));

    // Started right before the change, so the limit below measures only how long the change takes
    // to end the login.
    QElapsedTimer elapsed;
    elapsed.start();
    setOptions(options());
    const auto response = waiting->waitFor<LoginResponse>(mark);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 78);
    EXPECT_EQ(response->status(), LoginResponseStatus::DirectoryServerUnavailableError);
    // Ended by the change, not by the client giving up on the silent peer.
    EXPECT_LT(elapsed.elapsed(), 10000);
    // The routine has gone and its connection with it.
    EXPECT_TRUE(waitUntil([&] {
        // Objects handed to deleteLater() go away only when such events are delivered, which a
        // nested event loop may put off. Delivering them here lets the connection close while the
        // test is still polling.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return peer->state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_TRUE(user("erin").isNull());

    // The new options serve the next login.
    EXPECT_EQ(login("erin", "erin-pw").status(), LoginResponseStatus::Success);
}
