/*
 * Checks which presence a user shows and who is told when it changes. Carol is the user whose
 * chosen status, sessions, idle flags, connections and intercom rooms are varied, while Alice,
 * Bob, Dave and Erin observe on sessions of their own. Announcements arrive through the event
 * loop, so a check settles the world, reads what the clients hold and clears it for the next step.
 * The table test builds a new world for each case; the others lead one world through a sequence in
 * which an expectation depends on the state the earlier steps left.
 */
#include "ServerWorld.h"

#include <QMap>
#include <optional>

#include <gtest/gtest.h>

#include "EngineImpl.h"
#include "EngineSeed.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "PresenceStatusChangedEvent.h"
#include "PresenceStatusManager.h"
#include "QuorixServer.h"
#include "TcpConnection.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::PresenceStatusChangedEvent;
using server_world::ServerWorld;
using server_world::WorldClient;
namespace seed = engine_test::seed;

// Googletest looks for PrintTo in the namespace of the printed type, so moving this into the
// unnamed namespace below would hide it from failed comparisons.
void PrintTo(const PresenceStatus &status, std::ostream *out)
{
    *out << status.name().toStdString();
}

namespace {

using Statuses = QMap<qint64, PresenceStatus>;

// Gives one map per event instead of one map overall, so a status announced twice stays two list
// entries and fails a comparison with one. Within an event the order of the users does not matter.
QList<Statuses> presenceReceived(const WorldClient *client)
{
    QList<Statuses> result;
    for (const auto &event : client->receivedOf<PresenceStatusChangedEvent>()) {
        Statuses statuses;
        for (const auto &[userId, status] : event.presenceStatuses()) {
            statuses.insert(userId, status);
        }
        result.append(statuses);
    }
    return result;
}

// Observers on sessions of their own: Alice and Bob share the general room
// with Carol, whose presence the tests change; Dave shares no room with
// her; Erin is an administrator in no room.
class PresenceStatusManagerTest : public testing::Test
{
protected:
    // Carol gets no session here, so a test starts with her offline and decides for itself when
    // she appears.
    void SetUp() override
    {
        for (const qint64 userId : {seed::kAlice, seed::kBob, seed::kDave, server_world::kErin}) {
            m_observers.insert(userId, m_world.connect(m_world.createSession(userId)));
        }
        ASSERT_TRUE(m_world.settle());
        m_world.clearReceived();
    }

    PresenceStatusManager *manager() const { return m_world.server()->presenceStatusManager(); }

    // Carol's presence as each observer received it since the last check.
    QMap<qint64, QList<Statuses>> takeReceived()
    {
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns one.
        EXPECT_TRUE(m_world.settle());
        QMap<qint64, QList<Statuses>> result;
        for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
            const QList<Statuses> received = presenceReceived(it.value());
            // Silent observers are left out, so an empty map means that no observer was told.
            if (!received.isEmpty()) {
                result.insert(it.key(), received);
            }
        }
        // Ends the round: a second call in a row returns something only if a new announcement came
        // in between.
        m_world.clearReceived();
        return result;
    }

    // What the observers receive when Carol's presence becomes the status:
    // her room mates and the administrator, once each.
    static QMap<qint64, QList<Statuses>> announced(PresenceStatus status)
    {
        // From the outside in, the braces are the list of events, the map of one event and its
        // entry for Carol.
        const QList<Statuses> one = {{{seed::kCarol, status}}};
        // Dave's absence is part of the expectation: an event that reached him would add a key and
        // fail the comparison.
        return {{seed::kAlice, one}, {seed::kBob, one}, {server_world::kErin, one}};
    }

    ServerWorld m_world;
    // Carol's own clients are kept out of this map, as takeReceived would otherwise report her
    // among the receivers.
    QMap<qint64, WorldClient *> m_observers;
};

TEST_F(PresenceStatusManagerTest, TheFinalStatusFollowsChoiceSessionsIdlenessConnectionsAndIntercom)
{
    struct Session
    {
        bool idle;
        // False makes an iOS session with a device token that no connection is bound to.
        bool connected;
        QList<qint64> listen;
        QList<qint64> talk;
        // Goes into the third list of the summary, receiving camera, which by the cases below does
        // not count as a meeting.
        QList<qint64> watch;
    };
    struct Case
    {
        const char *name;
        // Empty means that setPresenceStatus is not called at all, which the cases keep apart from
        // choosing Available.
        std::optional<PresenceStatus> chosen;
        QList<Session> sessions;
        PresenceStatus expected;
    };
    const Session active {false, true, {}, {}, {}};
    const Session idle {true, true, {}, {}, {}};
    const Session connectionless {false, false, {}, {}, {}};
    const Session listening {false, true, {seed::kGeneral}, {}, {}};
    const Session talking {false, true, {}, {seed::kPair}, {}};
    const Session watching {false, true, {}, {}, {seed::kGeneral}};
    const Session idleListening {true, true, {seed::kGeneral}, {}, {}};
    // The cases amount to an order of precedence. Without a session the result is Offline; a
    // chosen BusyWorking, Sleeping or Away then stands over whatever the sessions do; otherwise
    // Away shows unless some session is both connected and not idle. Such a session gives
    // Available, or BusyMeeting if it listens or talks. For {connectionless, listening} the first
    // session drops out and the second, connected and listening in the general room, gives
    // BusyMeeting.
    const QList<Case> cases = {
        {"no session whatever was chosen",
         PresenceStatus::BusyWorking,
         {},
         PresenceStatus::Offline},
        {"never chose, active", std::nullopt, {active}, PresenceStatus::Available},
        {"chose available, active", PresenceStatus::Available, {active}, PresenceStatus::Available},
        {"listening", std::nullopt, {listening}, PresenceStatus::BusyMeeting},
        {"talking", std::nullopt, {talking}, PresenceStatus::BusyMeeting},
        {"watching video only", std::nullopt, {watching}, PresenceStatus::Available},
        {"idle", std::nullopt, {idle}, PresenceStatus::Away},
        {"idle while listening", std::nullopt, {idleListening}, PresenceStatus::Away},
        {"without a connection", std::nullopt, {connectionless}, PresenceStatus::Away},
        {"one idle, one active", std::nullopt, {idle, active}, PresenceStatus::Available},
        {"one idle, one without a connection",
         std::nullopt,
         {idle, connectionless},
         PresenceStatus::Away},
        {"one without a connection, one listening",
         std::nullopt,
         {connectionless, listening},
         PresenceStatus::BusyMeeting},
        {"busy working while idle",
         PresenceStatus::BusyWorking,
         {idle},
         PresenceStatus::BusyWorking},
        {"sleeping while listening",
         PresenceStatus::Sleeping,
         {listening},
         PresenceStatus::Sleeping},
        {"chose away while active", PresenceStatus::Away, {active}, PresenceStatus::Away},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A status chosen for Carol would carry over to the next case, so each case has its own
        // world. The fixture's m_world plays no part in this test.
        ServerWorld world;
        QMap<qint64, WorldClient *> observers;
        for (const qint64 userId : {seed::kAlice, seed::kBob, seed::kDave, server_world::kErin}) {
            observers.insert(userId, world.connect(world.createSession(userId)));
        }
        QList<WorldClient *> carolClients;
        for (const Session &session : c.sessions) {
            // Connections are opened ahead and unbound, because opening one needs the event loop,
            // which could run a refresh halfway through building the case. The nullptr entries
            // keep the indexes equal to those of c.sessions.
            carolClients.append(session.connected ? world.connectUnbound() : nullptr);
        }
        ASSERT_TRUE(world.settle());
        world.clearReceived();

        // All in one pass, so that only the outcome is computed.
        PresenceStatusManager *presence = world.server()->presenceStatusManager();
        if (c.chosen) {
            // Carol has no session yet at this point, so the choice has to be kept until she gets
            // one.
            presence->setPresenceStatus(seed::kCarol, *c.chosen);
        }
        for (qsizetype i = 0; i < c.sessions.size(); ++i) {
            const Session &spec = c.sessions.at(i);
            // A session without a connection is made as a mobile one with a device token, the kind
            // that outlives its connection in AMobileSessionThatLosesItsConnectionShowsAway.
            UserSession *session = world.createSession(
                seed::kCarol, spec.connected ? ClientType::Windows : ClientType::iOS,
                spec.connected ? QString() : QStringLiteral("device-token"));
            if (WorldClient *client = carolClients.at(i)) {
                client->connection()->setUserSessionId(session->userSessionId());
            }
            session->setIdleState(spec.idle);
            session->setUserIntercomSummary(
                UserIntercomSummary(seed::kCarol, spec.listen, spec.talk, spec.watch, {}));
        }
        ASSERT_TRUE(world.settle());

        const QList<Statuses> one = {{{seed::kCarol, c.expected}}};
        const QList<Statuses> none;
        // Carol starts out offline, so a case that ends offline is no change and must reach
        // nobody.
        const bool sent = c.expected != PresenceStatus::Offline;
        EXPECT_EQ(presenceReceived(observers.value(seed::kAlice)), sent ? one : none);
        EXPECT_EQ(presenceReceived(observers.value(seed::kBob)), sent ? one : none);
        EXPECT_EQ(presenceReceived(observers.value(server_world::kErin)), sent ? one : none);
        EXPECT_EQ(presenceReceived(observers.value(seed::kDave)), none);
        // Carol hears of herself on each session that has a connection.
        for (const WorldClient *client : carolClients) {
            // In the case without sessions the list is empty and nothing is compared here, so no
            // client is expected to receive Offline.
            if (client) {
                EXPECT_EQ(presenceReceived(client), one);
            }
        }
        // Asked last on purpose: asking fills the manager's cache, and doing so before the settle
        // would swallow the announcement checked above.
        EXPECT_EQ(presence->finalPresenceStatus(seed::kCarol), c.expected);
    }
}

TEST_F(PresenceStatusManagerTest, OnlyChangesAreAnnouncedAlongASessionsLife)
{
    WorldClient *carol = m_world.connectUnbound();
    ASSERT_TRUE(m_world.settle());
    UserSession *session = m_world.createSession(seed::kCarol);
    carol->connection()->setUserSessionId(session->userSessionId());
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Available));

    session->setIdleState(true);
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Away));
    // Changes the summary but not the outcome, since the session is still idle: Away before and
    // Away after, so nothing is sent.
    session->setUserIntercomSummary(
        UserIntercomSummary(seed::kCarol, {seed::kGeneral}, {}, {}, {}));
    EXPECT_TRUE(takeReceived().isEmpty()) << "idle outweighs intercom";
    // The summary set while idle is still on the session, so clearing the flag alone leads to
    // BusyMeeting, without passing through Available.
    session->setIdleState(false);
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::BusyMeeting));
    session->setUserIntercomSummary(UserIntercomSummary(seed::kCarol, {}, {}, {}, {}));
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Available));

    manager()->setPresenceStatus(seed::kCarol, PresenceStatus::Available);
    EXPECT_TRUE(takeReceived().isEmpty()) << "choosing what already shows";
    manager()->setPresenceStatus(seed::kCarol, PresenceStatus::BusyWorking);
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::BusyWorking));
    // A refresh that computes the status already shown sends nothing, so asking for one without
    // need does not disturb the clients.
    manager()->scheduleRefreshByUserId(seed::kCarol);
    EXPECT_TRUE(takeReceived().isEmpty());

    // The session ends with its last connection.
    ASSERT_TRUE(m_world.disconnect(carol));
    // The closed connection and the end of the session are two steps. Checking before the pool has
    // dropped the session could miss the Offline announcement.
    EXPECT_TRUE(waitUntil([&] {
        return m_world.server()
            ->userSessionPool()
            ->findUserSessionsByUserId(seed::kCarol)
            .isEmpty();
    }));
    // BusyWorking is still chosen at this point, and Offline outweighs it once the last session is
    // gone.
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Offline));
    EXPECT_EQ(manager()->finalPresenceStatus(seed::kCarol), PresenceStatus::Offline);
}

TEST_F(PresenceStatusManagerTest, AMobileSessionThatLosesItsConnectionShowsAway)
{
    WorldClient *carol = m_world.connectUnbound();
    ASSERT_TRUE(m_world.settle());
    UserSession *session
        = m_world.createSession(seed::kCarol, ClientType::iOS, QStringLiteral("device-token"));
    carol->connection()->setUserSessionId(session->userSessionId());
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Available));

    ASSERT_TRUE(m_world.disconnect(carol));
    // The same loss of a connection that ended Carol's session in the test above leaves this one
    // in place, so she shows Away instead of Offline.
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Away));
    EXPECT_EQ(m_world.server()->userSessionPool()->findUserSessionsByUserId(seed::kCarol).size(),
              1);

    // Back on a new connection.
    WorldClient *again = m_world.connect(session);
    ASSERT_TRUE(again);
    // Binding a new connection to the same session is enough to bring Available back; no new login
    // is needed.
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Available));
}

// The administrators a change reaches are those of the moment: a role
// given, taken or held by a user created after the server started counts
// at once.
TEST_F(PresenceStatusManagerTest, AdministratorsAreThoseOfTheMoment)
{
    WorldClient *carol = m_world.connectUnbound();
    ASSERT_TRUE(m_world.settle());
    carol->connection()->setUserSessionId(m_world.createSession(seed::kCarol)->userSessionId());
    EXPECT_EQ(takeReceived(), announced(PresenceStatus::Available));

    UserEngine *users = m_world.fixture().engine()->userEngine();
    // Rebuilds the whole user from the stored one, so the role is the only thing that changes
    // besides the modification time, which moves on by one millisecond.
    const auto withRole = [users](qint64 userId, bool isAdmin) {
        const User user = users->findUserByUserId(userId);
        users->updateUser(User(user.userId(), user.userName(), user.passwordHash(), user.status(),
                               isAdmin, user.properties(), user.createdUtcMillis(),
                               user.lastModifiedUtcMillis() + 1));
    };
    withRole(seed::kDave, true);
    withRole(server_world::kErin, false);
    // Serves as user id and as key in m_observers, so it must differ from the ids of the other
    // users.
    const qint64 frank = 77;
    users->createUser(User(frank, QStringLiteral("frank"), User::passwordHash(QStringLiteral("f")),
                           UserStatus::Active, true, UserProperties(), 1000, 1000));
    // Frank is put in no room, so his role is the only reason for Carol's change to reach him.
    // Adding him to the observers lets takeReceived see it.
    m_observers.insert(frank, m_world.connect(m_world.createSession(frank)));
    ASSERT_TRUE(m_world.settle());
    m_world.clearReceived();

    manager()->setPresenceStatus(seed::kCarol, PresenceStatus::BusyWorking);
    const QList<Statuses> one = {{{seed::kCarol, PresenceStatus::BusyWorking}}};
    // Spelled out because announced() counts on Erin as the administrator. Here Dave and Frank
    // receive the event by their role, while Erin, without the role and in no shared room, gets
    // nothing. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(takeReceived(),
              (QMap<qint64, QList<Statuses>> {
                  {seed::kAlice, one}, {seed::kBob, one}, {seed::kDave, one}, {frank, one}}));
}

TEST_F(PresenceStatusManagerTest, AskingFillsTheCacheWithoutAnAnnouncement)
{
    WorldClient *carol = m_world.connectUnbound();
    ASSERT_TRUE(m_world.settle());
    m_world.clearReceived();
    // Asked before the refreshes that the login posts have run: they then
    // compute what is already known and send nothing.
    UserSession *session = m_world.createSession(seed::kCarol);
    carol->connection()->setUserSessionId(session->userSessionId());
    // No event loop has run since the binding, so the manager has to work the status out during
    // the call: one session, connected and not idle, gives Available.
    EXPECT_EQ(manager()->finalPresenceStatus(seed::kCarol), PresenceStatus::Available);
    EXPECT_TRUE(takeReceived().isEmpty());
    EXPECT_TRUE(presenceReceived(carol).isEmpty());

    // A user nobody has seen is offline, and asking announces nothing.
    EXPECT_EQ(manager()->finalPresenceStatus(seed::kMissing), PresenceStatus::Offline);
    EXPECT_TRUE(takeReceived().isEmpty());
}

TEST_F(PresenceStatusManagerTest, AConnectionBoundToAnUnknownSessionLogsItsHashOnly)
{
    WorldClient *stranger = m_world.connectUnbound();
    ASSERT_TRUE(m_world.settle());
    const QByteArray unknownId("unknown-session-id-0123456789");
    // Capturing starts before the binding, so that whatever the binding logs is caught.
    LogCapture log;
    stranger->connection()->setUserSessionId(unknownId);
    // Besides checking that no observer was told, this runs the event loop, so a message logged
    // later than the binding itself is there before the log is read.
    EXPECT_TRUE(takeReceived().isEmpty());

    const QStringList lines = log.messages(QtCriticalMsg);
    const QString hash = QString::fromLatin1(
        client_server_protocol::NetworkMessage::userSessionIdHash(unknownId).toHex());
    // Comparing the filtered list with a list of one also checks that the line is logged once;
    // other critical messages do not disturb it.
    EXPECT_EQ(lines.filter(QStringLiteral("UserSession not found by userSessionId")),
              QStringList {QStringLiteral("UserSession not found by userSessionId ") + hash});
    // The id must not appear in other messages either, neither as it is nor in hex, the form in
    // which the hash is written.
    for (const QString &line : log.messages()) {
        EXPECT_FALSE(line.contains(QString::fromLatin1(unknownId))) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(unknownId.toHex()))) << line.toStdString();
    }
}

} // namespace
