// The relay on its own, fed directly as the server's handler would feed it.
#include <QUdpSocket>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "AesCrypt.h"
#include "LogCapture.h"
#include "RelayTestSupport.h"
#include "UdpDatagramProcessor.h"
#include "UserIntercomSummary.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "impl/UnknownSenderLog.h"

using namespace relay_test;

namespace {

// Binding to port 0 makes the system choose a free port. The probe closes when the function
// returns, which frees the number for the relay but does not reserve it.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

UserToRoomRelationMap memberships(const QList<QPair<qint64, qint64>> &userAndRoom)
{
    UserToRoomRelationList relations;
    for (const auto &[userId, roomId] : userAndRoom) {
        relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
    return UserToRoomRelationList::toMapByUserIdAndRoomId(relations);
}

// Runs the relay against real loopback sockets. A test sets memberships, adds clients, announces
// those that must receive, sends frames, calls fence() and only then reads with takeFrames().
// Without the fence, a check that nothing arrived could pass before the relay had handled the
// frame.
class UdpDatagramProcessorTest : public ::testing::Test
{
protected:
    // The tests use small user and room ids, so 900 keeps fence frames away from their listeners.
    static constexpr qint64 kFenceUser = 900;
    static constexpr qint64 kFenceRoom = 900;

    // The port comes first because each RelayClient copies it. The fence is alone in its room, so
    // it hears itself only with voice echo on. The closing fence() also waits until the relay is
    // bound and answering.
    void SetUp() override
    {
        m_port = freeUdpPort();
        m_relay.restartUdpListener(QHostAddress::LocalHost, m_port);
        m_fence = add(kFenceUser, {kFenceRoom}, {kFenceRoom});
        m_relay.setVoiceEchoEnabled(m_fence->userSessionId(), true);
        setMemberships({});
        ASSERT_TRUE(fence());
    }

    // The counter gives each session its own id, even two of one user. The returned pointer stays
    // valid when m_clients grows, since the vector holds unique_ptrs, and a client lives on there
    // after its connection is deleted.
    RelayClient *add(qint64 userId, const QList<qint64> &listen, const QList<qint64> &talk,
                     bool withKey = true)
    {
        const QByteArray sessionId
            = "session-" + QByteArray::number(++m_sessionCount) + QByteArray(24, '-');
        auto client = std::make_unique<RelayClient>(sessionId, m_port);
        m_relay.createUdpConnection(userId, sessionId, client->userSessionIdHash());
        if (withKey) {
            client->setKey(AesCrypt::generateKey());
            m_relay.setUdpCryptKey(sessionId, client->key());
        }
        m_relay.setUserIntercomSummary(sessionId,
                                       UserIntercomSummary(userId, listen, talk, {}, {}));
        m_clients.push_back(std::move(client));
        return m_clients.back().get();
    }

    // The fence's own room stays in every map.
    void setMemberships(QList<QPair<qint64, qint64>> userAndRoom)
    {
        userAndRoom.append({kFenceUser, kFenceRoom});
        m_relay.setUserToRoomRelationMap(memberships(userAndRoom));
        m_relay.waitForPendingCalls();
    }

    // Tells the relay where the client is; with its talk list set aside
    // this reaches nobody.
    void announce(RelayClient *client, qint64 userId, const QList<qint64> &listen,
                  const QList<qint64> &talk)
    {
        // The empty talk list must be in force before the frame goes out, or a listener could
        // receive "hello" as well and the exact frame counts would fail.
        m_relay.setUserIntercomSummary(client->userSessionId(),
                                       UserIntercomSummary(userId, listen, {}, {}, {}));
        m_relay.waitForPendingCalls();
        client->sendFrame("hello");
        // The relay must have handled the frame before the talk list comes back. A failure here
        // leaves only this helper, with the talk list still empty.
        ASSERT_TRUE(fence());
        m_relay.setUserIntercomSummary(client->userSessionId(),
                                       UserIntercomSummary(userId, listen, talk, {}, {}));
        m_relay.waitForPendingCalls();
    }

    // Sends a mark that the relay echoes back, up to 50 times with at most 200 ms of waiting each,
    // about 10 s in all, because a datagram sent before the relay's bind is lost. The number in
    // the mark keeps a late echo of an earlier fence from passing for this one.
    bool fence()
    {
        const QByteArray mark = "fence-" + QByteArray::number(++m_fenceCount);
        for (int attempt = 0; attempt < 50; ++attempt) {
            m_fence->sendFrame(mark);
            if (waitUntil([&] { return m_fence->socket()->hasPendingDatagrams(); }, 200)
                && countFrames(m_fence->takeFrames(), mark) > 0) {
                return true;
            }
        }
        return false;
    }

    UdpDatagramProcessor m_relay {nullptr};
    quint16 m_port = 0;
    std::vector<std::unique_ptr<RelayClient>> m_clients;
    RelayClient *m_fence = nullptr;
    int m_sessionCount = 0;
    int m_fenceCount = 0;
};

// By the order of the add() calls the listener is channel 2, user 7 gets 3 and user 8 gets 4.
TEST_F(UdpDatagramProcessorTest, ChannelIdsCountConnectionsFromOneAndAreNeverReused)
{
    // The fence was the first connection: channel 1.
    const qint64 kListener = 6;
    setMemberships({{kListener, 5}, {7, 5}, {8, 5}});
    RelayClient *listener = add(kListener, {5}, {});
    RelayClient *first = add(7, {}, {});
    RelayClient *second = add(8, {}, {});
    announce(listener, kListener, {5}, {});
    announce(first, 7, {}, {5});
    announce(second, 8, {}, {5});
    first->sendFrame("a");
    second->sendFrame("b");
    ASSERT_TRUE(fence());
    QList<OpenedFrame> frames = listener->takeFrames();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames.at(0).audioChannelId, 3);
    EXPECT_EQ(frames.at(0).senderUserId, 7);
    EXPECT_EQ(frames.at(1).audioChannelId, 4);
    EXPECT_EQ(frames.at(1).senderUserId, 8);

    // The same user's next session gets the next number, not its old one.
    m_relay.deleteUdpConnection(first->userSessionId());
    // Channel 3 has just been given up and 4 is still in use, yet 5 is expected.
    RelayClient *again = add(7, {}, {});
    announce(again, 7, {}, {5});
    again->sendFrame("c");
    ASSERT_TRUE(fence());
    frames = listener->takeFrames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.at(0).audioChannelId, 5);
}

// A frame is heard when one and the same room is in the talk list and in the listen list and has
// both users as members. The cases break this in different ways, some by spreading the conditions
// over two rooms.
TEST_F(UdpDatagramProcessorTest, ATalkerReachesOnlyListeningMembersOfARoomItIsInItself)
{
    struct Case
    {
        const char *name;
        QList<QPair<qint64, qint64>> memberships;
        QList<qint64> talk;
        QList<qint64> listen;
        int heard;
    };
    // Talker 1, listener 2.
    const Case cases[] = {
        {"both members, listening", {{1, 5}, {2, 5}}, {5}, {5}, 1},
        {"room absent from the memberships", {{1, 6}, {2, 6}}, {5}, {5}, 0},
        {"listener no member", {{1, 5}}, {5}, {5}, 0},
        {"talker no member", {{2, 5}}, {5}, {5}, 0},
        {"member not listening there", {{1, 5}, {2, 5}}, {5}, {6}, 0},
        // Found through room 5, listening only in 6, where the talker is no
        // member.
        {"found in one room, listening in another", {{1, 5}, {2, 5}, {2, 6}}, {5, 6}, {6}, 0},
        {"two shared rooms, one copy", {{1, 5}, {2, 5}, {1, 6}, {2, 6}}, {5, 6}, {5, 6}, 1},
        {"talking in a room the talker left", {{2, 5}, {1, 6}, {2, 6}}, {5, 6}, {5}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setMemberships(c.memberships);
        // Both sessions are new in each round and deleted at its end, so a listener from an
        // earlier case is not sent this one's frame. The talk list comes later, through
        // announce().
        RelayClient *talker = add(1, {}, {});
        RelayClient *listener = add(2, c.listen, {});
        announce(listener, 2, c.listen, {});
        announce(talker, 1, {}, c.talk);
        talker->sendFrame(c.name);
        ASSERT_TRUE(fence());
        EXPECT_EQ(countFrames(listener->takeFrames(), c.name), c.heard);
        m_relay.deleteUdpConnection(talker->userSessionId());
        m_relay.deleteUdpConnection(listener->userSessionId());
    }
}

TEST_F(UdpDatagramProcessorTest, SessionsWithoutAKeyAreSkippedWithoutACipherLine)
{
    setMemberships({{1, 5}, {2, 5}, {3, 5}});
    RelayClient *talker = add(1, {}, {5});
    RelayClient *keyless = add(2, {5}, {}, false);
    RelayClient *listener = add(3, {5}, {});
    announce(listener, 3, {5}, {});
    LogCapture log;
    // Its datagrams are dropped unopened; it is sent nothing.
    keyless->setKey(AesCrypt::generateKey());
    // The key this client seals with was never passed to setUdpCryptKey(), so the relay has none
    // for the session.
    keyless->sendFrame("unkeyed");
    talker->sendFrame("to all");
    ASSERT_TRUE(fence());
    const QList<OpenedFrame> frames = listener->takeFrames();
    EXPECT_EQ(countFrames(frames, "to all"), 1);
    EXPECT_EQ(countFrames(frames, "unkeyed"), 0);
    EXPECT_FALSE(keyless->socket()->hasPendingDatagrams());
    EXPECT_FALSE(log.contains(QStringLiteral("Invalid crypt key size.")));
    EXPECT_FALSE(log.contains(QStringLiteral("Insufficient input data")));
}

TEST_F(UdpDatagramProcessorTest, DuplicateAndUnknownSessionsAreLoggedAndChangeNothing)
{
    setMemberships({{1, 5}, {2, 5}});
    RelayClient *talker = add(1, {}, {5});
    RelayClient *listener = add(2, {5}, {});
    announce(listener, 2, {5}, {});
    LogCapture log;
    // User 3 claims the listener's session id and hash; the first connection must keep both.
    m_relay.createUdpConnection(3, listener->userSessionId(), listener->userSessionIdHash());
    m_relay.deleteUdpConnection("no such session");
    m_relay.setUdpCryptKey("no such session", AesCrypt::generateKey());
    m_relay.waitForPendingCalls();
    EXPECT_EQ(log.count(QStringLiteral(
                  "This UdpConnectionPool contains UdpConnection with given userSessionId")),
              1);
    // Two calls named an unknown session, but one line is expected for the pair.
    EXPECT_EQ(log.count(QStringLiteral("UdpConnection not found by userSessionId")), 1);
    talker->sendFrame("still");
    ASSERT_TRUE(fence());
    // takeFrames() also fails the test if the listener's key does not open what arrives, so this
    // covers the key as well as the user id.
    const QList<OpenedFrame> frames = listener->takeFrames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().senderUserId, 1);
}

// Whether another program can take the relay's port on another loopback
// address tells whether the relay holds every address.
TEST(UdpDatagramProcessorBindTest, TheRelayHoldsTheListenAddressAndEveryAddressOnlyForAnAnyAddress)
{
    struct Case
    {
        const char *name;
        QHostAddress listenAddress;
        bool otherAddressFree;
    };
    const Case cases[] = {
        {"loopback", QHostAddress(QHostAddress::LocalHost), true},
        {"IPv4 any-address", QHostAddress(QHostAddress::AnyIPv4), false},
        {"IPv6 any-address", QHostAddress(QHostAddress::AnyIPv6), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const quint16 port = freeUdpPort();
        UdpDatagramProcessor relay(nullptr);
        relay.restartUdpListener(c.listenAddress, port);
        // The bind must be done before the test's own sockets try the port, or they could take it
        // first.
        relay.waitForPendingCalls();

        QUdpSocket sameAddress;
        EXPECT_FALSE(
            sameAddress.bind(QHostAddress::LocalHost, port, QAbstractSocket::DontShareAddress))
            << "the relay does not hold its port";
        QUdpSocket otherAddress;
        // An IPv4 address is tried in the IPv6 case too: the relay's socket on the IPv6
        // any-address has to cover IPv4 as well.
        EXPECT_EQ(otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.2")), port,
                                    QAbstractSocket::DontShareAddress),
                  c.otherAddressFree);
    }
}

// Times are passed in, so the test never waits. For a, the line at 1000 opens a minute that ends
// at 61000: 60999 is still silent, and 61000 reports 3, for 2000, 60999 and itself.
TEST(UnknownSenderLogTest, OneLineAMinutePerAddressCountingWhatCameMeanwhile)
{
    using udp_datagram_processor_impl::UnknownSenderLog;
    const QHostAddress a(QStringLiteral("10.0.0.1"));
    const QHostAddress b(QStringLiteral("10.0.0.2"));
    struct Datagram
    {
        QHostAddress from;
        qint64 atMillis;
        QStringList lines;
    };
    const QString prefix = QStringLiteral("UdpConnection not found by userSessionIdHash; from ");
    const Datagram datagrams[] = {
        {a, 1000, {prefix + "10.0.0.1 datagrams: 1"}},
        {a, 2000, {}},
        {b, 3000, {prefix + "10.0.0.2 datagrams: 1"}},
        {a, 60999, {}},
        {a, 61000, {prefix + "10.0.0.1 datagrams: 3"}},
        // Within b's minute: counted without a line.
        {b, 62000, {}},
        // a is due again; b's minute is over, so its count is reported and b
        // forgotten.
        {a, 121000, {prefix + "10.0.0.1 datagrams: 1", prefix + "10.0.0.2 datagrams: 1"}},
        {b, 121001, {prefix + "10.0.0.2 datagrams: 1"}},
    };
    // One object takes all rows, since counts and times carry over: b's datagram at 62000 is
    // reported by a's call at 121000, and b, then forgotten, gets a line at once at 121001.
    UnknownSenderLog unknown;
    for (const Datagram &d : datagrams) {
        SCOPED_TRACE(d.atMillis);
        LogCapture log;
        unknown.noteDatagram(d.from, d.atMillis);
        EXPECT_EQ(log.messages(), d.lines);
    }
}

} // namespace
