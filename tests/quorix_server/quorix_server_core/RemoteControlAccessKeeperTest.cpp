#include "ServerWorld.h"

#include <gtest/gtest.h>

#include <functional>

#include "EngineImpl.h"
#include "EngineSeed.h"
#include "QuorixServer.h"
#include "RemoteControlAccessKeeper.h"
#include "RemoteControlEnabledEvent.h"
#include "TcpConnection.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::RemoteControlEnabledEvent;
using server_world::ServerWorld;
using server_world::WorldClient;
namespace seed = engine_test::seed;

namespace {

using Ids = QList<qint64>;

// What a client was told, in order: allower, room and granted users.
struct Told
{
    qint64 allowerUserId;
    qint64 roomId;
    Ids enabledUserIds;

    bool operator==(const Told &other) const = default;
};

void PrintTo(const Told &told, std::ostream *out)
{
    *out << "{allower " << told.allowerUserId << ", room " << told.roomId << ", [";
    for (const qint64 id : told.enabledUserIds) {
        *out << id << " ";
    }
    *out << "]}";
}

QList<Told> told(const WorldClient *client)
{
    QList<Told> result;
    for (const auto &event : client->receivedOf<RemoteControlEnabledEvent>()) {
        result.append({event.allowerUserId(), event.roomId(), event.enabledUserIds()});
    }
    return result;
}

// Alice shares her screen from one session; Bob has two sessions, Carol
// and Dave one each, all connected. Rooms are only numbers to the keeper.
class RemoteControlAccessKeeperTest : public testing::Test
{
protected:
    static constexpr qint64 kRoom = 10;
    static constexpr qint64 kOtherRoom = 20;

    void SetUp() override
    {
        m_sharer = m_world.createSession(seed::kAlice);
        m_sharerClient = m_world.connect(m_sharer);
        m_aliceOther = m_world.connect(m_world.createSession(seed::kAlice));
        m_bob1 = m_world.connect(m_world.createSession(seed::kBob));
        m_bob2 = m_world.connect(m_world.createSession(seed::kBob));
        m_carol = m_world.connect(m_world.createSession(seed::kCarol));
        m_dave = m_world.connect(m_world.createSession(seed::kDave));
        ASSERT_TRUE(m_world.settle());
        m_world.clearReceived();
    }

    RemoteControlAccessKeeper *keeper() const { return m_sharer->remoteControlAccessKeeper(); }

    // Settles and returns what each client was told since the last call.
    QHash<const WorldClient *, QList<Told>> collect()
    {
        EXPECT_TRUE(m_world.settle());
        QHash<const WorldClient *, QList<Told>> result;
        for (const auto &client : m_world.clients()) {
            const QList<Told> events = told(client.get());
            if (!events.isEmpty()) {
                result.insert(client.get(), events);
            }
        }
        m_world.clearReceived();
        return result;
    }

    ServerWorld m_world;
    UserSession *m_sharer = nullptr;
    WorldClient *m_sharerClient = nullptr;
    WorldClient *m_aliceOther = nullptr;
    WorldClient *m_bob1 = nullptr;
    WorldClient *m_bob2 = nullptr;
    WorldClient *m_carol = nullptr;
    WorldClient *m_dave = nullptr;
};

TEST_F(RemoteControlAccessKeeperTest, GrantChangeAndWithdrawTellOnlyTheUsersConcerned)
{
    using Expected = QHash<const WorldClient *, QList<Told>>;
    const Told bobAndCarol {seed::kAlice, kRoom, {seed::kBob, seed::kCarol}};
    const Told carolAndDave {seed::kAlice, kRoom, {seed::kCarol, seed::kDave}};
    const Told none {seed::kAlice, kRoom, {}};

    // Sorted, without repeats; every session of a granted user hears.
    keeper()->setRemoteControlEnabled(kRoom, {seed::kCarol, seed::kBob, seed::kCarol});
    EXPECT_EQ(
        collect(),
        (Expected {{m_bob1, {bobAndCarol}}, {m_bob2, {bobAndCarol}}, {m_carol, {bobAndCarol}}}));
    EXPECT_TRUE(keeper()->hasRemoteControlAccess(seed::kBob, kRoom));
    EXPECT_TRUE(keeper()->hasRemoteControlAccess(seed::kCarol, kRoom));
    EXPECT_FALSE(keeper()->hasRemoteControlAccess(seed::kDave, kRoom));
    EXPECT_FALSE(keeper()->hasRemoteControlAccess(seed::kBob, kOtherRoom));

    keeper()->setRemoteControlEnabled(kRoom, {seed::kBob, seed::kCarol});
    EXPECT_EQ(collect(), Expected {});

    // The new list to its users; the empty one to those who lost the grant.
    keeper()->setRemoteControlEnabled(kRoom, {seed::kDave, seed::kCarol});
    EXPECT_EQ(collect(),
              (Expected {{m_bob1, {none}},
                         {m_bob2, {none}},
                         {m_carol, {carolAndDave}},
                         {m_dave, {carolAndDave}}}));
    EXPECT_FALSE(keeper()->hasRemoteControlAccess(seed::kBob, kRoom));
    EXPECT_TRUE(keeper()->hasRemoteControlAccess(seed::kDave, kRoom));

    keeper()->setRemoteControlEnabled(kRoom, {});
    EXPECT_EQ(collect(), (Expected {{m_carol, {none}}, {m_dave, {none}}}));
    EXPECT_FALSE(keeper()->hasRemoteControlAccess(seed::kCarol, kRoom));

    // Nothing to withdraw, nothing to say.
    keeper()->setRemoteControlEnabled(kRoom, {});
    keeper()->onScreenSharingFinished(kOtherRoom);
    EXPECT_EQ(collect(), Expected {});
}

TEST_F(RemoteControlAccessKeeperTest, TheSharerIsToldOnlyWhenAListNamesIt)
{
    keeper()->setRemoteControlEnabled(kRoom, {seed::kAlice});
    const Told alice {seed::kAlice, kRoom, {seed::kAlice}};
    EXPECT_EQ(collect(),
              (QHash<const WorldClient *, QList<Told>> {{m_sharerClient, {alice}},
                                                        {m_aliceOther, {alice}}}));
}

TEST_F(RemoteControlAccessKeeperTest, FinishedScreenSharingWithdrawsOnlyThatRoom)
{
    keeper()->setRemoteControlEnabled(kRoom, {seed::kBob});
    keeper()->setRemoteControlEnabled(kOtherRoom, {seed::kCarol});
    collect();

    keeper()->onScreenSharingFinished(kRoom);
    const Told none {seed::kAlice, kRoom, {}};
    EXPECT_EQ(collect(),
              (QHash<const WorldClient *, QList<Told>> {{m_bob1, {none}}, {m_bob2, {none}}}));
    EXPECT_FALSE(keeper()->hasRemoteControlAccess(seed::kBob, kRoom));
    EXPECT_TRUE(keeper()->hasRemoteControlAccess(seed::kCarol, kOtherRoom));
}

TEST_F(RemoteControlAccessKeeperTest, TheSharersSessionEndingWithdrawsEveryRoomInOrder)
{
    keeper()->setRemoteControlEnabled(kOtherRoom, {seed::kBob});
    keeper()->setRemoteControlEnabled(kRoom, {seed::kBob, seed::kCarol});
    collect();

    m_sharer->deleteLater();
    const Told noneHere {seed::kAlice, kRoom, {}};
    const Told noneThere {seed::kAlice, kOtherRoom, {}};
    // Still named as the allower: the pool announces the end before it
    // forgets the session.
    EXPECT_EQ(collect(),
              (QHash<const WorldClient *, QList<Told>> {{m_bob1, {noneHere, noneThere}},
                                                        {m_bob2, {noneHere, noneThere}},
                                                        {m_carol, {noneHere}}}));
}

// Rooms 10 and 20 are the seed's: alice, bob and carol in 10, alice and bob
// in 20.
TEST(RemoteControlAccessKeeperMembershipTest, GrantsGoWhenEitherSideLeavesOrLosesItsAccount)
{
    struct Access
    {
        bool bobHere;
        bool carolHere;
        bool bobThere;
        bool operator==(const Access &other) const = default;
    };
    const auto setStatus = [](Engine *engine, qint64 userId, UserStatus status) {
        const User user = engine->userEngine()->findUserByUserId(userId);
        engine->userEngine()->updateUser(
            User(user.userId(), user.userName(), user.passwordHash(), status, user.isAdmin(),
                 user.properties(), user.createdUtcMillis(), user.lastModifiedUtcMillis() + 1));
    };
    const auto leave = [](Engine *engine, qint64 userId, qint64 roomId) {
        engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                      roomId);
    };
    struct Case
    {
        const char *name;
        std::function<void(Engine *)> change;
        Access access;
    };
    const Case cases[] = {
        {"nothing that concerns the grants",
         [&](Engine *engine) {
             const User bob = engine->userEngine()->findUserByUserId(seed::kBob);
             UserProperties properties = bob.properties();
             properties.setFirstName(QStringLiteral("Robert"));
             engine->userEngine()->updateUser(
                 User(bob.userId(), bob.userName(), bob.passwordHash(), bob.status(), bob.isAdmin(),
                      properties, bob.createdUtcMillis(), bob.lastModifiedUtcMillis() + 1));
         },
         {true, true, true}},
        {"a controller leaves the room",
         [&](Engine *engine) { leave(engine, seed::kCarol, seed::kGeneral); },
         {true, false, true}},
        {"the sharer leaves the room",
         [&](Engine *engine) { leave(engine, seed::kAlice, seed::kGeneral); },
         {false, false, true}},
        {"a controller is suspended",
         [&](Engine *engine) { setStatus(engine, seed::kBob, UserStatus::Suspended); },
         {false, true, false}},
        {"a controller is deleted",
         [&](Engine *engine) { engine->userEngine()->deleteUser(seed::kCarol); },
         {true, false, true}},
        {"the sharer is suspended",
         [&](Engine *engine) { setStatus(engine, seed::kAlice, UserStatus::Suspended); },
         {false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ServerWorld world;
        UserSession *sharer = world.createSession(seed::kAlice);
        world.connect(sharer);
        WorldClient *carol = world.connect(world.createSession(seed::kCarol));
        ASSERT_TRUE(world.settle());
        RemoteControlAccessKeeper *keeper = sharer->remoteControlAccessKeeper();
        keeper->setRemoteControlEnabled(seed::kGeneral, {seed::kBob, seed::kCarol});
        keeper->setRemoteControlEnabled(seed::kPair, {seed::kBob});
        ASSERT_TRUE(world.settle());
        world.clearReceived();

        c.change(world.fixture().engine());

        const Access access {keeper->hasRemoteControlAccess(seed::kBob, seed::kGeneral),
                             keeper->hasRemoteControlAccess(seed::kCarol, seed::kGeneral),
                             keeper->hasRemoteControlAccess(seed::kBob, seed::kPair)};
        EXPECT_EQ(access.bobHere, c.access.bobHere);
        EXPECT_EQ(access.carolHere, c.access.carolHere);
        EXPECT_EQ(access.bobThere, c.access.bobThere);
        // A controller who lost the grant while connected is told so.
        if (!c.access.carolHere) {
            ASSERT_TRUE(world.settle());
            EXPECT_TRUE(told(carol).contains(Told {seed::kAlice, seed::kGeneral, {}}))
                << told(carol).size();
        }
    }
}

TEST_F(RemoteControlAccessKeeperTest, AGranteesNewSessionLearnsItsGrants)
{
    keeper()->setRemoteControlEnabled(kOtherRoom, {seed::kBob, seed::kCarol});
    keeper()->setRemoteControlEnabled(kRoom, {seed::kBob});
    collect();

    // As a login does it: the session is made and bound to its connection
    // in one go, and the keeper answers on a later pass.
    WorldClient *bob3 = m_world.connectUnbound();
    UserSession *session = m_world.createSession(seed::kBob);
    bob3->connection()->setUserSessionId(session->userSessionId());
    const Told here {seed::kAlice, kRoom, {seed::kBob}};
    const Told there {seed::kAlice, kOtherRoom, {seed::kBob, seed::kCarol}};
    EXPECT_EQ(collect(),
              (QHash<const WorldClient *, QList<Told>> {
                  {m_bob1, {here, there}}, {m_bob2, {here, there}}, {bob3, {here, there}}}));

    // Nobody else's new session causes anything, nor the sharer's own user.
    m_world.connect(m_world.createSession(seed::kDave));
    m_world.connect(m_world.createSession(seed::kAlice));
    EXPECT_TRUE(collect().isEmpty());
}

TEST_F(RemoteControlAccessKeeperTest, AKeeperWithoutGrantsIgnoresNewSessions)
{
    keeper()->setRemoteControlEnabled(kRoom, {seed::kBob});
    keeper()->setRemoteControlEnabled(kRoom, {});
    collect();
    WorldClient *bob3 = m_world.connectUnbound();
    bob3->connection()->setUserSessionId(m_world.createSession(seed::kBob)->userSessionId());
    EXPECT_TRUE(collect().isEmpty());
}

TEST_F(RemoteControlAccessKeeperTest, AKeeperWhoseSessionIsNotInThePoolNamesNoAllower)
{
    RemoteControlAccessKeeper stray(m_world.server()->userSessionPool(),
                                    m_world.server()->tcpConnectionPool(),
                                    m_world.fixture().engine(), QByteArrayLiteral("gone"));
    stray.setRemoteControlEnabled(kRoom, {seed::kCarol});
    EXPECT_EQ(
        collect(),
        (QHash<const WorldClient *, QList<Told>> {{m_carol, {Told {-1, kRoom, {seed::kCarol}}}}}));
}

} // namespace
