#include "UserSessionPool.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "QuorixServerOptions.h"
#include "SessionTestSupport.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"

#include <QSet>

#include <limits>

using engine_test::EngineFixture;
using namespace engine_test::seed;
using namespace session_test;

namespace {

QuorixServerOptions optionsWithTimeouts(qint32 webApiSessionTimeoutInSec,
                                        qint32 mobileSessionTimeoutInSec)
{
    return QuorixServerOptions(HostPort(), false, QString(), webApiSessionTimeoutInSec,
                               mobileSessionTimeoutInSec);
}

// The engine over the seeded organisation, real connections, and the pool
// under test; the session pool goes first, as in the server.
class SessionWorld
{
public:
    explicit SessionWorld(const QuorixServerOptions &options = QuorixServerOptions())
    {
        write(m_fixture.storage());
        EXPECT_TRUE(m_fixture.finishPass());
        m_sessions = std::make_unique<UserSessionPool>(options, m_fixture.engine(),
                                                       m_connections.pool(), nullptr);
        QObject::connect(m_sessions.get(), &UserSessionPool::userSessionIsAboutToBeDestroyed,
                         [this](UserSession *session) {
                             m_endedAt.insert(session->userSessionId(), nowMillis());
                         });
    }

    ~SessionWorld() { endSessionPool(); }

    // As at shutdown: the session pool ends before the connection pool.
    void endSessionPool() { m_sessions.reset(); }

    UserSessionPool *sessions() const { return m_sessions.get(); }
    Connections &connections() { return m_connections; }

    UserSession *create(qint64 userId, ClientType clientType,
                        const QString &clientDeviceToken = QString(),
                        qint64 lastActivityUtcMillis = -1)
    {
        return m_sessions->createUserSession(userId, UserSession::generateUserSessionId(),
                                             clientType, clientDeviceToken, QString(), QByteArray(),
                                             false, lastActivityUtcMillis);
    }

    bool hasEnded(const QByteArray &userSessionId) const
    {
        return m_endedAt.contains(userSessionId);
    }
    qint64 endedAt(const QByteArray &userSessionId) const
    {
        return m_endedAt.value(userSessionId, -1);
    }

private:
    EngineFixture m_fixture;
    Connections m_connections;
    std::unique_ptr<UserSessionPool> m_sessions;
    QHash<QByteArray, qint64> m_endedAt;
};

TEST(UserSessionPoolTest, LastConnectionGoingAwayEndsOnlySessionsNobodyCanReachByPush)
{
    struct Case
    {
        const char *name;
        ClientType clientType;
        QString clientDeviceToken;
        bool survives;
    };
    const Case cases[] = {
        {"Windows", ClientType::Windows, QString(), false},
        {"macOS with a token", ClientType::MacOS, QStringLiteral("t"), false},
        {"Linux", ClientType::LinuxDesktop, QString(), false},
        {"Unknown", ClientType::Unknown, QString(), false},
        {"iOS with a token", ClientType::iOS, QStringLiteral("ios-token"), true},
        {"Android with a token", ClientType::Android, QStringLiteral("android-token"), true},
        {"Android without a token", ClientType::Android, QString(), false},
        {"Web", ClientType::Web, QString(), false},
    };
    SessionWorld world;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserSession *session = world.create(kAlice, c.clientType, c.clientDeviceToken);
        const QByteArray id = session->userSessionId();
        const int first = world.connections().connect(id);
        const int second = world.connections().connect(id);
        session->setUserSessionSettings(UserSessionSettings(true, true, false));
        session->setUserIntercomSummary(UserIntercomSummary(kAlice, {kBob}, {kBob}, {}, {}));
        session->roundTripTimeList().append(12);
        int lastConnectionSignals = 0;
        const QMetaObject::Connection counting = QObject::connect(
            world.sessions(), &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed,
            [&](UserSession *ending) {
                EXPECT_EQ(ending, session);
                ++lastConnectionSignals;
            });

        world.connections().disconnect(first);
        ASSERT_TRUE(runPendingZeroTimers());
        EXPECT_EQ(world.sessions()->findUserSessionByUserSessionId(id), session)
            << "the session must outlive one of its two connections";
        EXPECT_EQ(lastConnectionSignals, 0);
        EXPECT_EQ(session->roundTripTimeList().size(), 1);

        world.connections().disconnect(second);
        EXPECT_EQ(lastConnectionSignals, 1);
        if (c.survives) {
            ASSERT_TRUE(runPendingZeroTimers());
            ASSERT_EQ(world.sessions()->findUserSessionByUserSessionId(id), session);
            EXPECT_EQ(session->userSessionSettings(), UserSessionSettings());
            EXPECT_EQ(session->userIntercomSummary(), UserIntercomSummary(kAlice, {}, {}, {}, {}));
            EXPECT_TRUE(session->roundTripTimeList().isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return world.hasEnded(id); }));
            EXPECT_EQ(world.sessions()->findUserSessionByUserSessionId(id), nullptr);
        }
        QObject::disconnect(counting);
    }
}

TEST(UserSessionPoolTest, SessionsExpireByClientTypeCountingFromTheirLastActivity)
{
    constexpr qint32 kWebSec = 2;
    constexpr qint32 kMobileSec = 3;
    struct Case
    {
        const char *name;
        ClientType clientType;
        QString clientDeviceToken;
        // Before now for a session brought back from storage.
        qint64 ageAtCreationMillis;
        // -1: no touch.
        qint64 touchAfterMillis;
        // From the last activity; -1: never.
        qint64 expiresAfterMillis;
    };
    const Case cases[] = {
        {"Windows never expires", ClientType::Windows, QString(), 0, -1, -1},
        {"Linux never expires", ClientType::LinuxDesktop, QString(), 0, -1, -1},
        {"iOS with a token", ClientType::iOS, QStringLiteral("ios-token"), 0, -1,
         kMobileSec * 1000},
        {"Android without a token", ClientType::Android, QString(), 0, -1, kMobileSec * 1000},
        {"Web after its last touch", ClientType::Web, QString(), 0, 1000, kWebSec * 1000},
        {"Web restored with its age", ClientType::Web, QString(), 1200, -1, kWebSec * 1000},
        {"iOS restored with its age", ClientType::iOS, QStringLiteral("t"), 2000, -1,
         kMobileSec * 1000},
    };
    SessionWorld world(optionsWithTimeouts(kWebSec, kMobileSec));
    const qint64 start = nowMillis();
    QList<UserSession *> sessions;
    QList<QByteArray> ids;
    for (const Case &c : cases) {
        const qint64 lastActivity = c.ageAtCreationMillis > 0 ? start - c.ageAtCreationMillis : -1;
        sessions.append(world.create(kBob, c.clientType, c.clientDeviceToken, lastActivity));
        ids.append(sessions.last()->userSessionId());
    }
    QHash<int, qint64> lastActivity;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        lastActivity.insert(i, sessions.at(i)->expirer()->lastActivityUtcMillis());
        EXPECT_EQ(lastActivity.value(i),
                  cases[i].ageAtCreationMillis > 0 ? start - cases[i].ageAtCreationMillis
                                                   : lastActivity.value(i));
    }
    ASSERT_TRUE(waitPast(start + 1000));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        if (cases[i].touchAfterMillis >= 0) {
            ASSERT_FALSE(world.hasEnded(ids.at(i))) << cases[i].name;
            sessions.at(i)->expirer()->touch();
            lastActivity.insert(i, sessions.at(i)->expirer()->lastActivityUtcMillis());
        }
    }
    // Every expiring session ends; the light timers fall due up to 50 ms
    // early and are served every 100 ms.
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < int(std::size(cases)); ++i) {
            if (cases[i].expiresAfterMillis >= 0 && !world.hasEnded(ids.at(i)))
                return false;
        }
        return true;
    }));
    ASSERT_TRUE(waitPast(start + kMobileSec * 1000 + 500));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].expiresAfterMillis < 0) {
            EXPECT_FALSE(world.hasEnded(ids.at(i)));
            continue;
        }
        const qint64 due = lastActivity.value(i) + cases[i].expiresAfterMillis;
        EXPECT_GE(world.endedAt(ids.at(i)), due - 60);
        EXPECT_LE(world.endedAt(ids.at(i)), due + 1000);
    }
}

TEST(UserSessionPoolTest, TimeOutsPastWhatATimerHoldsAreClampedNotWrapped)
{
    // 2^31-1 s in ms wraps to a small or negative 32-bit interval; such a
    // session would end at once.
    SessionWorld world(optionsWithTimeouts(std::numeric_limits<qint32>::max(),
                                           std::numeric_limits<qint32>::max()));
    EXPECT_EQ(UserSessionExpirer::timeoutInMillisByClientType(
                  ClientType::Web, optionsWithTimeouts(std::numeric_limits<qint32>::max(), 1)),
              qint64(std::numeric_limits<qint32>::max()) * 1000);
    const QByteArray web = world.create(kAlice, ClientType::Web)->userSessionId();
    const QByteArray ios
        = world.create(kAlice, ClientType::iOS, QStringLiteral("t"))->userSessionId();
    world.sessions()->findUserSessionByUserSessionId(web)->expirer()->touch();
    ASSERT_TRUE(waitPast(nowMillis() + 400));
    EXPECT_FALSE(world.hasEnded(web));
    EXPECT_FALSE(world.hasEnded(ios));
}

TEST(UserSessionPoolTest, DeletingASessionClosesEveryConnectionBoundToIt)
{
    SessionWorld world;
    UserSession *session = world.create(kCarol, ClientType::Windows);
    UserSession *other = world.create(kCarol, ClientType::Windows);
    const QByteArray id = session->userSessionId();
    const QByteArray hash = session->userSessionIdHash();
    const int first = world.connections().connect(id);
    const int second = world.connections().connect(id);
    const int unbound = world.connections().connect();
    const int others = world.connections().connect(other->userSessionId());
    ASSERT_EQ(world.connections().pool()->numberOfConnections(), 4);
    int lastConnectionSignals = 0;
    QObject::connect(world.sessions(),
                     &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed,
                     world.sessions(), [&] { ++lastConnectionSignals; });

    LogCapture log;
    std::unique_ptr<UserSession> doomed(session);
    doomed.reset();

    EXPECT_TRUE(world.hasEnded(id));
    EXPECT_TRUE(world.connections().isDestroyed(first));
    EXPECT_TRUE(world.connections().isDestroyed(second));
    EXPECT_FALSE(world.connections().isDestroyed(unbound));
    EXPECT_FALSE(world.connections().isDestroyed(others));
    EXPECT_EQ(world.connections().pool()->numberOfConnections(), 2);
    EXPECT_EQ(lastConnectionSignals, 0) << "the session was already gone from the indexes";
    EXPECT_TRUE(log.contains(QStringLiteral("UserSession destroyed for user \"carol\" (")));
    EXPECT_EQ(world.sessions()->findUserSessionByUserSessionId(id), nullptr);
    EXPECT_EQ(world.sessions()->findUserSessionByUserSessionIdHash(hash), nullptr);
    EXPECT_EQ(world.sessions()->findUserSessionsByUserId(kCarol), QList<UserSession *> {other});
    EXPECT_FALSE(world.sessions()->containsUserSession(id));
    // The clients see their connections close.
    EXPECT_TRUE(waitUntil([&] {
        return world.connections().client(first)->state() == QAbstractSocket::UnconnectedState
            && world.connections().client(second)->state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_EQ(world.connections().client(unbound)->state(), QAbstractSocket::ConnectedState);
}

TEST(UserSessionPoolTest, LookupsByIdHashUserAndRoom)
{
    SessionWorld world;
    UserSession *aliceOld = world.create(kAlice, ClientType::Windows);
    UserSession *bob = world.create(kBob, ClientType::Web);
    UserSession *aliceNew = world.create(kAlice, ClientType::iOS, QStringLiteral("t"));
    UserSession *dave = world.create(kDave, ClientType::LinuxDesktop);
    UserSessionPool *pool = world.sessions();
    const UserSessionLookup *lookup = pool;

    EXPECT_EQ(aliceOld->userSessionId().size(), 32);
    EXPECT_EQ(aliceOld->userSessionIdHash(),
              client_server_protocol::NetworkMessage::userSessionIdHash(aliceOld->userSessionId()));
    EXPECT_EQ(aliceOld->userSessionIdHash().size(), 16);
    EXPECT_EQ(pool->findUserSessionByUserSessionId(bob->userSessionId()), bob);
    EXPECT_EQ(pool->findUserSessionByUserSessionIdHash(bob->userSessionIdHash()), bob);
    EXPECT_EQ(pool->findUserSessionByUserSessionId(bob->userSessionIdHash()), nullptr);
    EXPECT_EQ(pool->findUserSessionByUserSessionId(QByteArray(32, 'x')), nullptr);
    EXPECT_EQ(pool->findUserSessionByUserSessionIdHash(QByteArray()), nullptr);
    EXPECT_EQ(pool->findUserSessionsByUserId(kAlice), (QList<UserSession *> {aliceNew, aliceOld}));
    EXPECT_TRUE(pool->findUserSessionsByUserId(kCarol).isEmpty());
    EXPECT_EQ(pool->findUserSessionsByUserIds({kBob, kAlice, kBob}),
              (QList<UserSession *> {bob, aliceNew, aliceOld, bob}));
    // Room 20 holds alice and bob, room 10 also carol; dave is in none.
    const QList<UserSession *> byRooms = pool->findUserSessionsByRoomIds({kPair, kGeneral});
    EXPECT_EQ(byRooms.size(), 3);
    EXPECT_EQ(QSet<UserSession *>(byRooms.cbegin(), byRooms.cend()),
              (QSet<UserSession *> {aliceNew, aliceOld, bob}));
    EXPECT_TRUE(pool->findUserSessionsByRoomIds({kMissing}).isEmpty());
    EXPECT_EQ(pool->numberOfUserSessions(), 4);
    EXPECT_EQ(pool->allUserSessions().size(), 4);

    EXPECT_TRUE(lookup->containsUserSession(dave->userSessionId()));
    EXPECT_FALSE(lookup->containsUserSession(dave->userSessionIdHash()));
    EXPECT_EQ(lookup->findUserSessionIdsByUserId(kAlice),
              (QList<QByteArray> {aliceNew->userSessionId(), aliceOld->userSessionId()}));
    const QList<QByteArray> all = lookup->allUserSessionIds();
    EXPECT_EQ(QSet<QByteArray>(all.cbegin(), all.cend()),
              (QSet<QByteArray> {aliceOld->userSessionId(), bob->userSessionId(),
                                 aliceNew->userSessionId(), dave->userSessionId()}));

    // One room in member order, each user's sessions newest first; of them
    // only the one a message can be pushed to, until it ends.
    EXPECT_EQ(pool->findUserSessionsByRoomIds({kGeneral}),
              (QList<UserSession *> {aliceNew, aliceOld, bob}));
    EXPECT_EQ(pool->findUserSessionsWithClientDeviceTokenByRoomId(kGeneral),
              QList<UserSession *> {aliceNew});
    EXPECT_TRUE(pool->findUserSessionsWithClientDeviceTokenByRoomId(kMissing).isEmpty());
    // Lists kept of these answers are kept under the generation.
    const quint64 beforeEnd = lookup->userSessionGeneration();
    std::unique_ptr<UserSession>(aliceNew).reset();
    EXPECT_NE(lookup->userSessionGeneration(), beforeEnd);
    EXPECT_TRUE(pool->findUserSessionsWithClientDeviceTokenByRoomId(kGeneral).isEmpty());
    const quint64 beforeCreation = lookup->userSessionGeneration();
    world.create(kDave, ClientType::Windows);
    EXPECT_NE(lookup->userSessionGeneration(), beforeCreation);
    EXPECT_EQ(pool->findUserSessionsByRoomIds({kGeneral}), (QList<UserSession *> {aliceOld, bob}));

    // No two ids alike, none made of a repeated draw.
    QSet<QByteArray> generated;
    for (int i = 0; i < 1000; ++i) {
        generated.insert(UserSession::generateUserSessionId());
    }
    EXPECT_EQ(generated.size(), 1000);
}

TEST(UserSessionPoolTest, SessionChangesReachThePoolOnceEachAndOnlyWhenTheyChange)
{
    SessionWorld world;
    UserSessionPool *pool = world.sessions();
    QStringList seen;
    auto record = [&](const char *name) {
        return [&seen, name](UserSession *session) {
            seen.append(QString::fromLatin1(name) + QLatin1Char(':')
                        + QString::number(session->userId()));
        };
    };
    QObject::connect(pool, &UserSessionPool::userSessionCreated, record("created"));
    QObject::connect(pool, &UserSessionPool::userSessionIdleStateChanged, record("idle"));
    QObject::connect(pool, &UserSessionPool::userSessionUserIntercomSummaryChanged,
                     record("intercom"));
    QObject::connect(pool, &UserSessionPool::userSessionClientSettingsChanged, record("settings"));
    QObject::connect(pool, &UserSessionPool::userSessionUdpCryptKeyChanged, record("udp"));
    QObject::connect(pool, &UserSessionPool::userSessionVoIpDeviceTokenChanged, record("voip"));
    QObject::connect(pool, &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged,
                     record("push"));

    UserSession *android = world.create(kBob, ClientType::Android, QStringLiteral("android-push"));
    EXPECT_TRUE(android->udpCryptKey().isEmpty()) << "the first key comes with the event loop";
    EXPECT_EQ(seen, QStringList {"created:2"});
    ASSERT_TRUE(runPendingZeroTimers());
    const QByteArray firstKey = android->udpCryptKey();
    EXPECT_EQ(firstKey.size(), 32);

    android->setIdleState(true);
    android->setIdleState(true);
    android->setIdleState(false);
    android->setUserIntercomSummary(UserIntercomSummary(kBob, {}, {}, {}, {}));
    android->setUserIntercomSummary(UserIntercomSummary(kBob, {kAlice}, {}, {}, {}));
    android->setUserSessionSettings(UserSessionSettings());
    android->setUserSessionSettings(UserSessionSettings(false, true, false));
    android->setVoIpDeviceToken(QStringLiteral("voip"));
    android->setVoIpDeviceToken(QStringLiteral("voip"));
    android->setPushNotificationEncryptionKey(QByteArray(32, 'k'));
    android->setPushNotificationEncryptionKey(QByteArray(32, 'k'));
    EXPECT_EQ(seen,
              (QStringList {"created:2", "udp:2", "idle:2", "idle:2", "intercom:2", "settings:2",
                            "voip:2", "push:2"}));
    EXPECT_EQ(android->voIpDeviceToken(), QStringLiteral("android-push"))
        << "an Android client's push token serves for calls";
    UserSession *ios = world.create(kAlice, ClientType::iOS, QStringLiteral("ios-push"));
    ios->setVoIpDeviceToken(QStringLiteral("ios-voip"));
    EXPECT_EQ(ios->voIpDeviceToken(), QStringLiteral("ios-voip"));

    android->renewUdpCryptKey();
    EXPECT_EQ(android->udpCryptKey().size(), 32);
    EXPECT_NE(android->udpCryptKey(), firstKey);
}

TEST(UserSessionPoolTest, APoolEndingTakesItsSessionsWithoutAWordToItsListeners)
{
    SessionWorld world;
    UserSessionPool *pool = world.sessions();
    UserSession *session = world.create(kAlice, ClientType::Windows);
    world.create(kBob, ClientType::iOS, QStringLiteral("t"));
    const int client = world.connections().connect(session->userSessionId());
    int aboutToBeDestroyed = 0;
    int poolEnding = 0;
    int sessionsAtPoolEnding = -1;
    QObject::connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed,
                     [&] { ++aboutToBeDestroyed; });
    QObject::connect(pool, &UserSessionPool::isAboutToBeDestroyed, [&] {
        ++poolEnding;
        sessionsAtPoolEnding = pool->numberOfUserSessions();
    });
    LogCapture log;
    world.endSessionPool();
    EXPECT_EQ(poolEnding, 1);
    EXPECT_EQ(sessionsAtPoolEnding, 2) << "the last word comes while the sessions live";
    EXPECT_EQ(aboutToBeDestroyed, 0);
    EXPECT_TRUE(world.connections().isDestroyed(client)) << "its connection went with it";
    EXPECT_TRUE(log.contains(QStringLiteral("UserSession destroyed for user \"alice\" (")));
    EXPECT_TRUE(log.contains(QStringLiteral("UserSession destroyed for user \"bob\" (")));
}

} // namespace
