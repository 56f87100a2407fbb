/*
 * Checks how the intercom summaries of a user's sessions are merged and which clients hear of a
 * change. The fixture gives five users a session and a client each; a test then sets summaries on
 * sessions, settles the world and compares the events the clients hold with the expected ones. The
 * merged summary is also asked from the manager directly, without a client in between. Clients
 * keep their events until they are cleared, so a test with several rounds has to settle first and
 * clear second between them.
 */
#include "ServerWorld.h"

#include <QMap>

#include <gtest/gtest.h>

#include "EngineSeed.h"
#include "IntercomSummaryManager.h"
#include "QuorixServer.h"
#include "UserIntercomSummaryUpdatedEvent.h"
#include "UserSession.h"

using client_server_protocol::UserIntercomSummaryUpdatedEvent;
using server_world::ServerWorld;
using server_world::WorldClient;
namespace seed = engine_test::seed;

namespace {

using Rooms = QList<qint64>;

// The four lists stand in the order in which the UserIntercomSummary constructor takes them after
// the user id. The tests fill them by position, so {{}, {2}, {}, {}} is room 2 under streamAudio,
// and reordering the fields would silently change the cases.
struct Directions
{
    Rooms receiveAudio;
    Rooms streamAudio;
    Rooms receiveCamera;
    Rooms streamCamera;
};

// The lists are passed on in the order given, so a case can hand a session {5, 3} and expect {3,
// 5} from the merge.
UserIntercomSummary summaryOf(qint64 userId, const Directions &directions)
{
    return UserIntercomSummary(userId, directions.receiveAudio, directions.streamAudio,
                               directions.receiveCamera, directions.streamCamera);
}

// Neither sorts nor drops duplicates, so comparing the result with a list checks how many events
// came and in which order, not just their content.
QList<UserIntercomSummary> summariesReceived(const WorldClient *client)
{
    QList<UserIntercomSummary> result;
    for (const auto &event : client->receivedOf<UserIntercomSummaryUpdatedEvent>()) {
        result.append(event.userIntercomSummary());
    }
    return result;
}

// One client per seeded user, each on a session of its own, and one
// connection that belongs to nobody.
class IntercomSummaryManagerTest : public testing::Test
{
protected:
    // Settling comes before clearing so that whatever the logins set off has arrived; cleared too
    // early, it could land among the events a test counts.
    void SetUp() override
    {
        for (const qint64 userId :
             {seed::kAlice, seed::kBob, seed::kCarol, seed::kDave, server_world::kErin}) {
            UserSession *session = m_world.createSession(userId);
            m_sessions.insert(userId, session);
            m_clients.insert(userId, m_world.connect(session));
        }
        m_unbound = m_world.connectUnbound();
        ASSERT_TRUE(m_world.settle());
        m_world.clearReceived();
    }

    IntercomSummaryManager *manager() const { return m_world.server()->intercomSummaryManager(); }

    // The users whose client received the summary events, each with what
    // it received.
    QMap<qint64, QList<UserIntercomSummary>> receivedByUser() const
    {
        QMap<qint64, QList<UserIntercomSummary>> result;
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
            const QList<UserIntercomSummary> summaries = summariesReceived(it.value());
            // Users without an event are left out, so an expected map names just the receivers,
            // and a stray event to anybody else shows up as an extra key.
            if (!summaries.isEmpty()) {
                result.insert(it.key(), summaries);
            }
        }
        return result;
    }

    ServerWorld m_world;
    // The first session of each user. Tests that make further sessions keep those in locals, so
    // the entries here stay the ones from SetUp.
    QMap<qint64, UserSession *> m_sessions;
    QMap<qint64, WorldClient *> m_clients;
    WorldClient *m_unbound = nullptr;
};

TEST_F(IntercomSummaryManagerTest, MergesTheSummariesOfAllSessionsOfAUser)
{
    struct Case
    {
        const char *name;
        QList<Directions> sessions;
        Directions merged;
    };
    // In "directions stay apart" each list is merged across the three sessions on its own: {1}
    // stays {1}, {2} and {2, 1} give {1, 2}, {7} and {7, 6} give {6, 7}, and {4} twice gives {4}.
    // The expected lists are sorted and free of duplicates.
    const QList<Case> cases = {
        {"no session", {}, {}},
        {"one session, unsorted", {{{5, 3}, {}, {}, {}}}, {{3, 5}, {}, {}, {}}},
        {"two sessions overlap",
         {{{5, 3}, {}, {}, {}}, {{3, 9}, {}, {}, {}}},
         {{3, 5, 9}, {}, {}, {}}},
        {"directions stay apart",
         {{{1}, {2}, {7}, {}}, {{}, {2, 1}, {}, {4}}, {{}, {}, {7, 6}, {4}}},
         {{1}, {1, 2}, {6, 7}, {4}}},
        {"an empty session adds nothing",
         {{{}, {}, {}, {}}, {{8}, {8}, {}, {}}},
         {{8}, {8}, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Carol's own session stays empty; the case's sessions are extra.
        QList<UserSession *> extra;
        for (const Directions &directions : c.sessions) {
            UserSession *session = m_world.createSession(seed::kCarol);
            session->setUserIntercomSummary(summaryOf(seed::kCarol, directions));
            extra.append(session);
        }
        // Asked without settling first, so the answer has to reflect the summaries that were set
        // just above.
        const UserIntercomSummary merged = manager()->userIntercomSummary(seed::kCarol);
        EXPECT_FALSE(merged.isNull());
        EXPECT_EQ(merged, summaryOf(seed::kCarol, c.merged)) << merged.toString().toStdString();
        for (UserSession *session : extra) {
            // deleteLater takes effect in the event loop, which the settle below runs. Without it
            // the rooms of this case would leak into the merge of the next one.
            session->deleteLater();
        }
        ASSERT_TRUE(m_world.settle());
    }
    // A user no session was ever made for.
    const UserIntercomSummary nobody = manager()->userIntercomSummary(seed::kMissing);
    // The answer still carries the id that was asked for, with four empty lists.
    EXPECT_EQ(nobody, summaryOf(seed::kMissing, {}));
}

TEST_F(IntercomSummaryManagerTest, AChangeReachesTheUsersWhoShareARoomOnly)
{
    struct Case
    {
        const char *name;
        qint64 userId;
        QList<qint64> receivers;
    };
    // Alice, Bob and Carol share the general room; Dave and the
    // administrator Erin are in no room: each hears only of itself, and
    // Erin of nobody else.
    const QList<Case> cases = {
        {"alice", seed::kAlice, {seed::kAlice, seed::kBob, seed::kCarol}},
        {"carol", seed::kCarol, {seed::kAlice, seed::kBob, seed::kCarol}},
        {"dave", seed::kDave, {seed::kDave}},
        {"erin", server_world::kErin, {server_world::kErin}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The room named in the summary does not decide who is told: Dave's summary lists the
        // general room too, yet he is not a member and remains the sole receiver.
        const UserIntercomSummary summary = summaryOf(c.userId, {{seed::kGeneral}, {}, {}, {}});
        m_sessions.value(c.userId)->setUserIntercomSummary(summary);
        ASSERT_TRUE(m_world.settle());
        QMap<qint64, QList<UserIntercomSummary>> expected;
        for (const qint64 receiver : c.receivers) {
            expected.insert(receiver, {summary});
        }
        EXPECT_EQ(receivedByUser(), expected);
        EXPECT_TRUE(summariesReceived(m_unbound).isEmpty());
        // Going back to the empty summary is a change of its own, so its events are awaited and
        // dropped before the next case.
        m_sessions.value(c.userId)->setUserIntercomSummary(summaryOf(c.userId, {}));
        ASSERT_TRUE(m_world.settle());
        m_world.clearReceived();
    }
}

TEST_F(IntercomSummaryManagerTest, EveryChangeOfASessionIsAnnouncedWithTheMergedSummary)
{
    UserSession *second = m_world.createSession(seed::kAlice);
    WorldClient *secondClient = m_world.connect(second);
    ASSERT_TRUE(secondClient);
    const UserIntercomSummary two = summaryOf(seed::kAlice, {{2}, {}, {}, {}});
    const UserIntercomSummary oneTwo = summaryOf(seed::kAlice, {{1, 2}, {}, {}, {}});

    second->setUserIntercomSummary(two);
    m_sessions.value(seed::kAlice)
        ->setUserIntercomSummary(summaryOf(seed::kAlice, {{1}, {}, {}, {}}));
    // The merged summary stays {1, 2}, and still each change is announced.
    m_sessions.value(seed::kAlice)->setUserIntercomSummary(oneTwo);
    // Setting what a session already has is no change.
    m_sessions.value(seed::kAlice)->setUserIntercomSummary(oneTwo);
    // All the changes are made before this settle, so the expected list also shows that they are
    // not folded into one event and that the first event still carries the merge of its own
    // moment.
    ASSERT_TRUE(m_world.settle());

    // Three events for four calls: {} with {2} gives two, {1} with {2} gives oneTwo, {1, 2} with
    // {2} gives oneTwo again, and the repeated call gives nothing.
    const QList<UserIntercomSummary> expected = {two, oneTwo, oneTwo};
    EXPECT_EQ(summariesReceived(m_clients.value(seed::kBob)), expected);
    // Each session of Alice hears of it once, on its own connection.
    EXPECT_EQ(summariesReceived(m_clients.value(seed::kAlice)), expected);
    EXPECT_EQ(summariesReceived(secondClient), expected);
}

TEST_F(IntercomSummaryManagerTest, ASessionReachedThroughItsNewestConnectionOnly)
{
    // A second connection on Bob's existing session. The test does not close the older one, so
    // both could be written to.
    WorldClient *newer = m_world.connect(m_sessions.value(seed::kBob));
    ASSERT_TRUE(newer);
    const UserIntercomSummary summary = summaryOf(seed::kAlice, {{}, {seed::kPair}, {}, {}});
    m_sessions.value(seed::kAlice)->setUserIntercomSummary(summary);
    ASSERT_TRUE(m_world.settle());
    EXPECT_EQ(summariesReceived(newer), QList<UserIntercomSummary> {summary});
    EXPECT_TRUE(summariesReceived(m_clients.value(seed::kBob)).isEmpty());
}

TEST_F(IntercomSummaryManagerTest, AnEndingSessionTakesItsRoomsAlong)
{
    UserSession *listening = m_world.createSession(seed::kAlice);
    listening->setUserIntercomSummary(
        summaryOf(seed::kAlice, {{seed::kGeneral, seed::kPair}, {}, {}, {}}));
    m_sessions.value(seed::kAlice)
        ->setUserIntercomSummary(summaryOf(seed::kAlice, {{seed::kPair}, {}, {}, {}}));
    UserSession *silent = m_world.createSession(seed::kAlice);
    ASSERT_TRUE(m_world.settle());
    m_world.clearReceived();

    // An ending session with nothing in its summary announces nothing.
    silent->deleteLater();
    ASSERT_TRUE(m_world.settle());
    EXPECT_TRUE(receivedByUser().isEmpty());

    // Takes away the general room alone: Alice's first session still holds kPair, so the merge
    // goes from {kGeneral, kPair} to {kPair}.
    listening->deleteLater();
    ASSERT_TRUE(m_world.settle());
    const QList<UserIntercomSummary> expected
        = {summaryOf(seed::kAlice, {{seed::kPair}, {}, {}, {}})};
    EXPECT_EQ(summariesReceived(m_clients.value(seed::kBob)), expected);
    EXPECT_EQ(summariesReceived(m_clients.value(seed::kCarol)), expected);
    EXPECT_EQ(manager()->userIntercomSummary(seed::kAlice), expected.first());
}

} // namespace
