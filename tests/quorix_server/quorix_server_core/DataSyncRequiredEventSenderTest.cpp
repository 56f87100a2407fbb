#include "DataSyncRequiredEventSender.h"
#include "FanoutTestSupport.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationProperties.h"

#include <QTimer>

using namespace engine_test::seed;
using namespace fanout_test;

namespace {

constexpr auto kDataSync = NetworkMessageType::DataSyncRequiredEvent;
// Coarse timers may fire up to 5 % early, and the clock is read in whole
// milliseconds.
constexpr qint64 kEarliestMillis = 90;
// Generous: the machine is shared and the build is instrumented.
constexpr qint64 kLatestMillis = 1500;

// A change of a membership of "pair": every user who shares a room with
// alice or bob (alice, bob, carol) must synchronise again; dave shares none.
void togglePairPinned(Engine *engine, qint64 userId = kAlice)
{
    UserToRoomRelationEngine *memberships = engine->userToRoomRelationEngine();
    const UserToRoomRelation relation
        = memberships->findUserToRoomRelationByUserIdAndRoomId(userId, kPair);
    UserToRoomRelationProperties properties = relation.properties();
    properties.setIsPinned(!properties.isPinned());
    memberships->updateUserToRoomRelation(UserToRoomRelation(userId, kPair, properties));
}

struct Logins
{
    Client *aliceOldConnection;
    Client *aliceNewConnection;
    Client *aliceSecondSession;
    Client *bob;
    Client *carol;
    Client *dave;
    Client *bobWithoutHandshake;
};

Logins loginEveryone(ServerWorld &world)
{
    Logins logins {};
    logins.aliceOldConnection = world.login(kAlice);
    logins.aliceNewConnection = world.attach(logins.aliceOldConnection->userSessionId);
    logins.aliceSecondSession = world.login(kAlice, ClientType::iOS, QStringLiteral("token"));
    logins.bob = world.login(kBob);
    logins.carol = world.login(kCarol);
    logins.dave = world.login(kDave);
    logins.bobWithoutHandshake = world.attach(world.createSession(kBob)->userSessionId(), false);
    return logins;
}

DataSyncRequiredEventSender *senderOf(const ServerWorld &world)
{
    auto *sender = world.server()->findChild<DataSyncRequiredEventSender *>();
    EXPECT_NE(sender, nullptr);
    return sender;
}

} // namespace

TEST(DataSyncRequiredEventSenderTest, BurstGivesEachConnectionOneEventAfterTheLastChange)
{
    ServerWorld world;
    const Logins logins = loginEveryone(world);

    qint64 lastChange = 0;
    for (int i = 0; i < 3; ++i) {
        togglePairPinned(world.engine());
        lastChange = nowMillis();
        ASSERT_TRUE(waitPast(lastChange + 15));
    }
    // The same users once more through bob's membership: ids already
    // pending are not sent twice.
    togglePairPinned(world.engine(), kBob);
    lastChange = nowMillis();

    struct Case
    {
        const char *name;
        Client *client;
        int events;
    };
    const Case cases[] = {
        {"alice's session, its newest connection", logins.aliceNewConnection, 1},
        {"alice's session, its older connection", logins.aliceOldConnection, 0},
        {"alice's second session", logins.aliceSecondSession, 1},
        {"bob", logins.bob, 1},
        {"carol", logins.carol, 1},
        {"dave, in no shared room", logins.dave, 0},
        {"bob's connection without handshake", logins.bobWithoutHandshake, 0},
    };
    ASSERT_TRUE(waitUntil([&] {
        for (const Case &c : cases) {
            if (c.events > 0 && c.client->count(kDataSync) == 0) {
                return false;
            }
        }
        return true;
    }));
    // Long enough for a second event to show.
    ASSERT_TRUE(waitPast(nowMillis() + 300));
    ASSERT_TRUE(world.settle(world.clients()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.client->types(), QList<NetworkMessageType>(c.events, kDataSync));
        for (const qint64 arrival : c.client->arrivals(kDataSync)) {
            EXPECT_GE(arrival - lastChange, kEarliestMillis);
            EXPECT_LE(arrival - lastChange, kLatestMillis);
        }
    }
}

TEST(DataSyncRequiredEventSenderTest, SteadyStreamOfChangesPostponesTheEvent)
{
    ServerWorld world;
    Client *bob = world.login(kBob);

    constexpr int kChanges = 12;
    constexpr qint64 kSpacingMillis = 40;
    QList<qint64> changes;
    for (int i = 0; i < kChanges; ++i) {
        if (!changes.isEmpty()) {
            ASSERT_TRUE(waitPast(changes.last() + kSpacingMillis));
        }
        EXPECT_EQ(bob->count(kDataSync), 0) << "sent while changes kept coming, change " << i;
        togglePairPinned(world.engine());
        changes.append(nowMillis());
    }
    ASSERT_TRUE(waitUntil([&] { return bob->count(kDataSync) > 0; }));
    ASSERT_TRUE(waitPast(nowMillis() + 300));
    ASSERT_TRUE(world.settle({bob}));

    qint64 longestGap = 0;
    for (int i = 1; i < changes.size(); ++i) {
        longestGap = std::max(longestGap, changes.at(i) - changes.at(i - 1));
    }
    // A stalled machine may leave a real pause inside the stream; then an
    // event in that pause is right.
    if (longestGap < kEarliestMillis) {
        EXPECT_EQ(bob->count(kDataSync), 1);
        EXPECT_GE(bob->arrivals(kDataSync).first() - changes.last(), kEarliestMillis);
    }
    EXPECT_GE(bob->arrivals(kDataSync).first() - changes.first(), (kChanges - 1) * kSpacingMillis);
}

TEST(DataSyncRequiredEventSenderTest, EmptyScheduleStartsNothingAndUsersWithoutSessionsGetNothing)
{
    ServerWorld world;
    Client *bob = world.login(kBob);
    DataSyncRequiredEventSender *sender = senderOf(world);
    ASSERT_NE(sender, nullptr);
    auto *timer = sender->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);

    sender->schedule({});
    EXPECT_FALSE(timer->isActive());

    // Users without live sessions, one twice: the wait starts, nobody is
    // reached, and the set is empty afterwards.
    sender->schedule({kCarol, kCarol, kMissing});
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(waitUntil([&] { return !timer->isActive(); }));
    sender->schedule({});
    EXPECT_FALSE(timer->isActive());

    sender->schedule({kBob});
    ASSERT_TRUE(waitUntil([&] { return bob->count(kDataSync) == 1; }));
    ASSERT_TRUE(waitPast(nowMillis() + 300));
    ASSERT_TRUE(world.settle({bob}));
    EXPECT_EQ(bob->types(), QList<NetworkMessageType>({kDataSync}));
}
