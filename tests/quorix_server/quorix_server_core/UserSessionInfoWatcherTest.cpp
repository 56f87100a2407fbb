#include <gtest/gtest.h>

#include "WatcherWorld.h"
#include "UserSessionCreatedEvent.h"
#include "UserSessionDeletedEvent.h"
#include "UserSessionInfoUpdatedEvent.h"

using namespace engine_test::seed;
using namespace watcher_world;
using client_server_protocol::UserSessionCreatedEvent;
using client_server_protocol::UserSessionDeletedEvent;
using client_server_protocol::UserSessionInfoUpdatedEvent;

namespace {

constexpr quint32 kLoopback = 0x7f000001;

} // namespace

// A user on two devices: the first hears of the second's session being
// made, bound, left without its connection and ended; the second hears of
// its own binding; nobody else hears anything, an administrator included.
TEST(UserSessionInfoWatcherTest, SessionEventsReachOnlyTheUsersOwnConnections)
{
    ServerWorld world([](Engine *engine) { makeAdmin(engine, kDave); });
    UserSession *first = world.createSession(kAlice);
    const int firstDevice = world.connect(first);
    UserSession *bobs = world.createSession(kBob);
    const int bob = world.connect(bobs);
    UserSession *daves = world.createSession(kDave);
    const int admin = world.connect(daves);
    const int unbound = world.connect(nullptr);
    world.flush();
    world.clearReceived();

    // Survives its last connection, so that its info changes instead.
    UserSession *second = world.createSession(kAlice, ClientType::iOS, QStringLiteral("token"));
    const QByteArray secondId = second->userSessionId();
    const QByteArray secondHash = second->userSessionIdHash();
    const UserSessionInfo unboundInfo = second->toUserSessionInfo();
    EXPECT_EQ(unboundInfo.clientIpV4Address(), 0u);
    world.flush();
    ASSERT_EQ(world.client(firstDevice).countOtherThanMarkers(), 1);
    ASSERT_EQ(world.client(firstDevice).receivedOf<UserSessionCreatedEvent>().size(), 1);
    EXPECT_EQ(
        world.client(firstDevice).receivedOf<UserSessionCreatedEvent>().first()->userSessionInfo(),
        unboundInfo);
    world.clearReceived();

    const int secondDevice = world.connect(second);
    world.flush();
    const UserSessionInfo boundInfo = second->toUserSessionInfo();
    EXPECT_EQ(boundInfo.clientIpV4Address(), kLoopback);
    for (int device : {firstDevice, secondDevice}) {
        SCOPED_TRACE(device);
        ASSERT_EQ(world.client(device).countOtherThanMarkers(), 1);
        ASSERT_EQ(world.client(device).receivedOf<UserSessionInfoUpdatedEvent>().size(), 1);
        EXPECT_EQ(world.client(device)
                      .receivedOf<UserSessionInfoUpdatedEvent>()
                      .first()
                      ->userSessionInfo(),
                  boundInfo);
    }
    world.clearReceived();

    world.disconnect(secondDevice);
    world.flush();
    ASSERT_EQ(world.sessions()->findUserSessionByUserSessionId(secondId), second);
    ASSERT_EQ(world.client(firstDevice).countOtherThanMarkers(), 1);
    ASSERT_EQ(world.client(firstDevice).receivedOf<UserSessionInfoUpdatedEvent>().size(), 1);
    EXPECT_EQ(world.client(firstDevice)
                  .receivedOf<UserSessionInfoUpdatedEvent>()
                  .first()
                  ->userSessionInfo(),
              unboundInfo);
    world.clearReceived();

    delete second;
    world.flush();
    ASSERT_EQ(world.client(firstDevice).countOtherThanMarkers(), 1);
    ASSERT_EQ(world.client(firstDevice).receivedOf<UserSessionDeletedEvent>().size(), 1);
    EXPECT_EQ(world.client(firstDevice)
                  .receivedOf<UserSessionDeletedEvent>()
                  .first()
                  ->userSessionIdHash(),
              secondHash);

    // Nothing of all this reached the other users or the unbound client.
    for (int other : {bob, admin, unbound}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(world.client(other).countOtherThanMarkers(), 0);
    }
}

// A session gone before the posted work runs is not announced as made or
// changed; its end still is. Other users' sessions tell this user nothing.
TEST(UserSessionInfoWatcherTest, ASessionEndingInTheSamePassIsOnlyAnnouncedAsDeleted)
{
    ServerWorld world;
    UserSession *first = world.createSession(kAlice);
    const int firstDevice = world.connect(first);
    const int bob = world.connect(world.createSession(kBob));
    world.flush();
    world.clearReceived();

    UserSession *brief = world.createSession(kAlice);
    const QByteArray briefHash = brief->userSessionIdHash();
    delete brief;
    UserSession *carols = world.createSession(kCarol);
    delete carols;
    world.flush();

    ASSERT_EQ(world.client(firstDevice).countOtherThanMarkers(), 1);
    ASSERT_EQ(world.client(firstDevice).receivedOf<UserSessionDeletedEvent>().size(), 1);
    EXPECT_EQ(world.client(firstDevice)
                  .receivedOf<UserSessionDeletedEvent>()
                  .first()
                  ->userSessionIdHash(),
              briefHash);
    EXPECT_EQ(world.client(bob).countOtherThanMarkers(), 0);
}
