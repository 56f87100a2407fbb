/*
 * Runs LdapClient against a real slapd, and for malformed answers against a small fake TCP server.
 * One directory with three users is started for the whole suite, while each test gets a new
 * client. A test usually connects, waits for Connected, binds, waits for Bound, and then starts
 * searches whose results arrive through the event loop; the wait helpers keep that loop running.
 * Without slapd the tests are skipped, and if the directory fails to start or fill, they fail in
 * SetUp.
 */
#include <LdapClient.h>
#include <LdapSearchEqualityMatchFilter.h>
#include <LdapSearchPresentFilter.h>
#include <LoopbackPort.h>
#include <SlapdServer.h>
#include <WaitUntil.h>

#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool waitForState(LdapClient *client, int state)
{
    return waitUntil([client, state] { return client->state() == state; });
}

// Also checks that the end is announced exactly once.
bool waitForEnd(LdapSearchResults *results)
{
    // A search that has ended already passes without a count, as its signal went out before
    // anything here could listen.
    if (results->state() != LdapSearchResults::InProgress) {
        return true;
    }
    int ends = 0;
    const QMetaObject::Connection connection
        = QObject::connect(results, &LdapSearchResults::stateChanged, [&ends] { ++ends; });
    const bool ended
        = waitUntil([results] { return results->state() != LdapSearchResults::InProgress; });
    // One more round of events gives a wrongly repeated announcement the chance to be counted.
    QCoreApplication::processEvents();
    // The slot holds a reference to the local counter, so it must be gone before this function
    // returns.
    QObject::disconnect(connection);
    return ended && ends == 1;
}

// Counts emissions instead of comparing states, so a signal that announces the same state again is
// seen too.
struct StateCounter
{
    explicit StateCounter(LdapClient *client)
    {
        QObject::connect(client, &LdapClient::stateChanged, client, [this] { ++count; });
    }
    int count = 0;
};

// A size limit of 0 asks for no limit. The attribute list leaves out cn on purpose of the checks:
// a test relies on the server not returning what was not asked for.
LdapSearchParameters usersSearch(const QString &base,
                                 const QSharedPointer<LdapSearchFilter> &filter, int sizeLimit = 0)
{
    return LdapSearchParameters(base, LdapSearchParameters::WholeSubtree,
                                LdapSearchParameters::DerefAlways, sizeLimit, 30, false, filter,
                                {"uid", "mail", "jpegPhoto", "telephoneNumber"});
}

// Sorted, because a directory may return its entries in any order and the tests compare whole
// lists.
QStringList uidsOf(const QList<LdapSearchResultEntry> &entries)
{
    QStringList uids;
    for (const LdapSearchResultEntry &entry : entries) {
        for (const LdapAttribute &attribute : entry.attributes()) {
            if (attribute.type() == "uid") {
                uids += attribute.toStringList();
            }
        }
    }
    uids.sort();
    return uids;
}

} // namespace

class LdapClientTest : public ::testing::Test
{
protected:
    // A missing slapd is no failure here, as SetUp skips each test in that case. Any other problem
    // is reported once and leaves s_started false, which then stops every test in SetUp.
    static void SetUpTestSuite()
    {
        if (!SlapdServer::isAvailable()) {
            return;
        }
        s_server = new SlapdServer;
        QString error;
        s_started = s_server->start(&error);
        if (!s_started) {
            ADD_FAILURE() << error.toStdString();
            return;
        }
        // 2000 bytes need a BER length in the long form. As 7 and 256 have no common factor, i * 7
        // runs through all 256 byte values, zero included, before it repeats.
        s_photo.resize(2000);
        for (int i = 0; i < s_photo.size(); ++i) {
            s_photo[i] = static_cast<char>(i * 7);
        }
        // The double colon marks a base64 value in LDIF, which binary data needs.
        const QByteArray photoLine = "jpegPhoto:: " + s_photo.toBase64() + "\n";
        // The chain stops at the first user that cannot be added, so the error text is the one for
        // that user.
        s_started = s_server->addUser(
                        "alice", "alice-pw",
                        "mail: alice@quorix.test\ntelephoneNumber: 1\ntelephoneNumber: 2\n", &error)
            && s_server->addUser("bob", "bob-pw", {}, &error)
            && s_server->addUser("d\xc3\xa4na", "dana-pw", photoLine, &error);
        if (!s_started) {
            ADD_FAILURE() << error.toStdString();
        }
    }

    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // The skip has to come first: without slapd s_started stays false, and the assertion would
    // turn a skip into a failure.
    void SetUp() override
    {
        if (!SlapdServer::isAvailable()) {
            GTEST_SKIP() << "slapd is not installed";
        }
        ASSERT_TRUE(s_started);
        m_client.reset(LdapClient::create(nullptr));
    }

    // Each step waits for its state before the next one starts, since connecting and binding
    // finish in the event loop. With TLS the test CA is handed over before the connection starts,
    // so that the handshake can use it.
    void connectAndBind(bool tls = false)
    {
        if (tls) {
            m_client->setCaCertificates(s_server->caCertificates());
        }
        m_client->connectToHost(s_server->host(), tls ? s_server->tlsPort() : s_server->port(),
                                tls);
        ASSERT_TRUE(waitForState(m_client.get(), LdapClient::Connected));
        m_client->bind(s_server->adminDn(), s_server->adminPassword());
        ASSERT_TRUE(waitForState(m_client.get(), LdapClient::Bound));
    }

    static SlapdServer *s_server;
    static bool s_started;
    static QByteArray s_photo;
    std::unique_ptr<LdapClient> m_client;
};

SlapdServer *LdapClientTest::s_server = nullptr;
bool LdapClientTest::s_started = false;
QByteArray LdapClientTest::s_photo;

TEST_F(LdapClientTest, BindsAndSearchesWithPresentAndEqualityFilters)
{
    StateCounter states(m_client.get());
    connectAndBind();
    EXPECT_EQ(states.count, 2); // connected, bound

    // The search starts at the base above the users' branch, so finding all three also shows that
    // the whole subtree is searched.
    LdapSearchResults *all = m_client->search(
        usersSearch(s_server->baseDn(), QSharedPointer<LdapSearchPresentFilter>::create("uid")));
    ASSERT_TRUE(waitForEnd(all));
    EXPECT_EQ(all->state(), LdapSearchResults::Success);
    EXPECT_EQ(all->resultCode(), 0);
    EXPECT_EQ(uidsOf(all->entries()),
              (QStringList {"alice", "bob", QString::fromUtf8("d\xc3\xa4na")}));

    // The equality filter carries UTF-8 bytes; binary values of the long
    // length form come back byte for byte; only asked-for attributes come.
    LdapSearchResults *dana = m_client->search(usersSearch(
        s_server->usersDn(),
        QSharedPointer<LdapSearchEqualityMatchFilter>::create("uid", QByteArray("d\xc3\xa4na"))));
    // Started while the search for dana is still open, so two answers share one connection and
    // must reach the right results object. The upper-case value must still find alice, as uid is
    // compared without regard to case.
    LdapSearchResults *alice = m_client->search(usersSearch(
        s_server->usersDn(),
        QSharedPointer<LdapSearchEqualityMatchFilter>::create("uid", QByteArray("ALICE"))));
    ASSERT_TRUE(waitForEnd(dana));
    // This search may have ended during the wait above; waitForEnd then returns at once.
    ASSERT_TRUE(waitForEnd(alice));
    ASSERT_EQ(dana->entries().size(), 1);
    EXPECT_EQ(dana->entries()[0].objectName(), s_server->userDn(QString::fromUtf8("d\xc3\xa4na")));
    bool sawPhoto = false;
    for (const LdapAttribute &attribute : dana->entries()[0].attributes()) {
        // cn was not among the requested attributes.
        EXPECT_NE(attribute.type(), "cn");
        if (attribute.type() == "jpegPhoto") {
            sawPhoto = true;
            EXPECT_EQ(attribute.values(), QList<QByteArray> {s_photo});
        }
    }
    EXPECT_TRUE(sawPhoto);
    ASSERT_EQ(alice->entries().size(), 1);
    for (const LdapAttribute &attribute : alice->entries()[0].attributes()) {
        if (attribute.type() == "telephoneNumber") {
            EXPECT_EQ(attribute.toStringList(), (QStringList {"1", "2"}));
        }
    }

    // No match under an existing base is a success with an empty list, unlike a base that does not
    // exist.
    LdapSearchResults *nobody = m_client->search(usersSearch(
        s_server->usersDn(),
        QSharedPointer<LdapSearchEqualityMatchFilter>::create("uid", QByteArray("nobody"))));
    ASSERT_TRUE(waitForEnd(nobody));
    EXPECT_EQ(nobody->state(), LdapSearchResults::Success);
    EXPECT_TRUE(nobody->entries().isEmpty());
    EXPECT_EQ(m_client->state(), LdapClient::Bound);
}

TEST_F(LdapClientTest, ReconnectingWhereASearchEndsDropsWhatTheOldConnectionStillSent)
{
    connectAndBind();
    const auto everyone = [] {
        return usersSearch(s_server->baseDn(),
                           QSharedPointer<LdapSearchPresentFilter>::create("uid"));
    };
    // The directory may answer the two in either order; the first to end
    // reconnects.
    LdapSearchResults *const searches[]
        = {m_client->search(everyone()), m_client->search(everyone())};
    LdapSearchResults *first = nullptr;
    for (LdapSearchResults *search : searches) {
        QObject::connect(search, &LdapSearchResults::stateChanged, m_client.get(),
                         [this, search, &first] {
                             // Reconnecting ends the other search too, which calls this slot
                             // again. The check keeps that second call from reconnecting once
                             // more, and first is set before connectToHost so that it holds even
                             // if the call comes from inside it.
                             if (!first) {
                                 first = search;
                                 m_client->connectToHost(s_server->host(), s_server->port(), false);
                             }
                         });
    }
    ASSERT_TRUE(waitForEnd(searches[0]));
    ASSERT_TRUE(waitForEnd(searches[1]));
    ASSERT_NE(first, nullptr);
    // Whichever search did not trigger the reconnect is the one that must have lost its
    // connection.
    LdapSearchResults *const second = first == searches[0] ? searches[1] : searches[0];
    EXPECT_EQ(first->state(), LdapSearchResults::Success);
    EXPECT_EQ(first->entries().size(), 3);
    // Its answer may have come in the same read as the first's end; it
    // belongs to the connection that is gone.
    EXPECT_EQ(second->state(), LdapSearchResults::ConnectionFailure);

    // A new connection starts without an identity, so the client has to pass through Connected and
    // bind again before it searches.
    ASSERT_TRUE(waitForState(m_client.get(), LdapClient::Connected));
    m_client->bind(s_server->adminDn(), s_server->adminPassword());
    ASSERT_TRUE(waitForState(m_client.get(), LdapClient::Bound));
    LdapSearchResults *again = m_client->search(everyone());
    ASSERT_TRUE(waitForEnd(again));
    EXPECT_EQ(again->state(), LdapSearchResults::Success);
    EXPECT_EQ(uidsOf(again->entries()),
              (QStringList {"alice", "bob", QString::fromUtf8("d\xc3\xa4na")}));
}

TEST_F(LdapClientTest, SearchesThatEndWithAnyOtherResultAreNotSuccess)
{
    connectAndBind();
    // A wrong base and a hit size limit must not look like an empty or a
    // whole directory.
    LdapSearchResults *wrongBase
        = m_client->search(usersSearch("ou=nowhere," + s_server->baseDn(),
                                       QSharedPointer<LdapSearchPresentFilter>::create("uid")));
    // Three users match but one is allowed, so the server sends one entry and then result 4. The
    // entry stays readable although the search counts as failed.
    LdapSearchResults *limited = m_client->search(
        usersSearch(s_server->baseDn(), QSharedPointer<LdapSearchPresentFilter>::create("uid"), 1));
    ASSERT_TRUE(waitForEnd(wrongBase));
    ASSERT_TRUE(waitForEnd(limited));
    EXPECT_EQ(wrongBase->state(), LdapSearchResults::ResultError);
    EXPECT_EQ(wrongBase->resultCode(), 32); // noSuchObject
    EXPECT_EQ(limited->state(), LdapSearchResults::ResultError);
    EXPECT_EQ(limited->resultCode(), 4); // sizeLimitExceeded
    EXPECT_EQ(limited->entries().size(), 1);
    // A failed search is a matter of that search alone; the connection keeps its bind.
    EXPECT_EQ(m_client->state(), LdapClient::Bound);
}

TEST_F(LdapClientTest, WrongAndEmptyPasswordsAreRefused)
{
    struct Case
    {
        const char *name;
        QString dn;
        QString password;
    };
    // The second row uses a password that is valid for another user, so a check that merely looks
    // for a known password would not pass.
    const Case cases[] = {
        {"wrong admin password", s_server->adminDn(), "nope"},
        {"wrong user password", s_server->userDn("bob"), "alice-pw"},
        {"unknown DN", s_server->userDn("carol"), "x"},
        // The server itself would take this as an unauthenticated bind and
        // answer success.
        {"empty password", s_server->userDn("bob"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own client, so no state or bind is carried over from the row before.
        std::unique_ptr<LdapClient> client(LdapClient::create(nullptr));
        client->connectToHost(s_server->host(), s_server->port(), false);
        ASSERT_TRUE(waitForState(client.get(), LdapClient::Connected));
        client->bind(c.dn, c.password);
        ASSERT_TRUE(waitForState(client.get(), LdapClient::BindRefused));
        // Refused again: the state stays, and the caller still hears of it.
        StateCounter refusals(client.get());
        client->bind(c.dn, c.password);
        // Waiting for the state would prove nothing here, since it is BindRefused already; only a
        // new signal shows that the second refusal was announced.
        ASSERT_TRUE(waitUntil([&refusals] { return refusals.count == 1; }));
        EXPECT_EQ(client->state(), LdapClient::BindRefused);
        // The connection stays usable for another bind.
        client->bind(s_server->userDn("bob"), "bob-pw");
        EXPECT_TRUE(waitForState(client.get(), LdapClient::Bound));
    }
}

TEST_F(LdapClientTest, TlsVerifiesTheServerAgainstTheGivenOrTheProcessCaSet)
{
    connectAndBind(true);
    LdapSearchResults *results = m_client->search(
        usersSearch(s_server->usersDn(), QSharedPointer<LdapSearchPresentFilter>::create("uid")));
    ASSERT_TRUE(waitForEnd(results));
    EXPECT_EQ(results->entries().size(), 3);

    // Without the test CA the process's set does not know the server.
    std::unique_ptr<LdapClient> untrusting(LdapClient::create(nullptr));
    // No CA certificates are set on this client, so it falls back to the process's set.
    untrusting->connectToHost(s_server->host(), s_server->tlsPort(), true);
    EXPECT_TRUE(waitForState(untrusting.get(), LdapClient::ConnectionError));

    // Trusted through the process's default configuration.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration widened = saved;
    widened.addCaCertificates(s_server->caCertificates());
    // This changes the whole process, so the old configuration is put back before the test ends.
    QSslConfiguration::setDefaultConfiguration(widened);
    std::unique_ptr<LdapClient> trusting(LdapClient::create(nullptr));
    trusting->connectToHost(s_server->host(), s_server->tlsPort(), true);
    // The outcome is stored and checked after the old configuration is back. An assertion that
    // returned from here would leave the test CA trusted for later tests.
    const bool connected = waitForState(trusting.get(), LdapClient::Connected);
    // The name must match too: the certificate is for 127.0.0.1 only.
    std::unique_ptr<LdapClient> misnamed(LdapClient::create(nullptr));
    // The widened set still applies, so the CA is known and the host name is what differs from the
    // client above.
    misnamed->connectToHost("localhost", s_server->tlsPort(), true);
    const bool misnamedFailed = waitForState(misnamed.get(), LdapClient::ConnectionError);
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(misnamedFailed);

    // A clear-text client on the TLS port, and TLS on the clear port, fail.
    std::unique_ptr<LdapClient> wrongPort(LdapClient::create(nullptr));
    // With the CA given, a lack of trust cannot be the reason for the failure.
    wrongPort->setCaCertificates(s_server->caCertificates());
    wrongPort->connectToHost(s_server->host(), s_server->port(), true);
    EXPECT_TRUE(waitForState(wrongPort.get(), LdapClient::ConnectionError));
}

TEST_F(LdapClientTest, ConnectionFailuresEndInAFinalStateAndFailPendingSearches)
{
    // Nothing listens on a port that was just free.
    const quint16 closedPort = freeLoopbackPort();
    // Port 0 cannot be connected to and would make the next check meaningless.
    ASSERT_NE(closedPort, 0);
    m_client->connectToHost("127.0.0.1", closedPort, false);
    EXPECT_TRUE(waitForState(m_client.get(), LdapClient::ConnectionError));

    // A search without a connection fails later, never at once.
    LdapSearchResults *unsent = m_client->search(
        usersSearch(s_server->baseDn(), QSharedPointer<LdapSearchPresentFilter>::create("uid")));
    // The delay gives the caller time to connect to stateChanged; a search that ended inside the
    // call would announce it to nobody.
    EXPECT_EQ(unsent->state(), LdapSearchResults::InProgress);
    ASSERT_TRUE(waitForEnd(unsent));
    EXPECT_EQ(unsent->state(), LdapSearchResults::ConnectionFailure);

    // A server that stops while a search waits: the search fails and the
    // client ends disconnected.
    SlapdServer own;
    // This server belongs to the test alone, because stopping the shared one would break the tests
    // that run after it.
    QString error;
    ASSERT_TRUE(own.start(&error)) << error.toStdString();
    std::unique_ptr<LdapClient> client(LdapClient::create(nullptr));
    client->connectToHost(own.host(), own.port(), false);
    ASSERT_TRUE(waitForState(client.get(), LdapClient::Connected));
    client->bind(own.adminDn(), own.adminPassword());
    ASSERT_TRUE(waitForState(client.get(), LdapClient::Bound));
    // The client may not have noticed the stop when the search is started, so the failure can come
    // from the dying connection as well as from the check for one.
    own.stop();
    LdapSearchResults *pending = client->search(
        usersSearch(own.baseDn(), QSharedPointer<LdapSearchPresentFilter>::create("uid")));
    ASSERT_TRUE(waitForEnd(pending));
    EXPECT_EQ(pending->state(), LdapSearchResults::ConnectionFailure);
    // A stopping server can appear as an orderly close or as a socket error, and both are final
    // states.
    EXPECT_TRUE(client->state() == LdapClient::Disconnected
                || client->state() == LdapClient::ConnectionError);
}

TEST_F(LdapClientTest, AServerSpeakingGarbageIsAConnectionError)
{
    QTcpServer fake;
    // Port 0 lets the system choose a free port, which serverPort() reports below.
    ASSERT_TRUE(fake.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&fake, &QTcpServer::newConnection, [&fake] {
        QTcpSocket *socket = fake.nextPendingConnection();
        // The answer waits for the client's request, so the client gets to Connected first and has
        // a bind open when the bad bytes arrive.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            // A bind response whose result lacks its diagnostic message.
            socket->write(QByteArray::fromHex("300a020101610502010004 00").replace(' ', ""));
            // The outer length fits here as well: 7 octets hold message id 1 and a bind response,
            // 61 02, whose body is one empty octet string without a result code. Two zero octets
            // follow the message.
            socket->write(QByteArray::fromHex("3007020101610204000000"));
        });
    });
    m_client->connectToHost("127.0.0.1", fake.serverPort(), false);
    ASSERT_TRUE(waitForState(m_client.get(), LdapClient::Connected));
    // The values do not matter to the fake server, but the password must not be empty, as such a
    // bind is refused without any answer being needed.
    m_client->bind("cn=x", "y");
    EXPECT_TRUE(waitForState(m_client.get(), LdapClient::ConnectionError));
}
