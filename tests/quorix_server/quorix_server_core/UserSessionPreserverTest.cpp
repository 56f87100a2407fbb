/*
 * Checks which user sessions come back after a server restart and in what state. The first test
 * creates sessions in one PreservedWorld, ends it and the engine, starts the engine again and lets
 * a second world restore them from the USER_SESSION_SNAPSHOT table. The second test writes
 * snapshots of chosen ages itself before it builds its only world, which tries the expiry rules
 * without long waits. In both, the restore is looked for only after runPendingZeroTimers, and the
 * seed's own snapshots must be gone beforehand or they would mix with the sessions under test.
 */
#include "UserSessionPreserver.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "QuorixServerOptions.h"
#include "SessionTestSupport.h"
#include "StorageTestSupport.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "UserSessionSnapshotEngine.h"

#include <QMap>

using engine_test::EngineFixture;
using engine_test::StorageKind;
using namespace engine_test::seed;
using namespace session_test;

namespace {

// Seven days: 7 * 86400 = 604800.
constexpr qint32 kWeekSec = 604800;

// The server's part in a restart: connections, the session pool and the
// preserver over the engine of the fixture, ended in the server's order
// (sessions first, while the engine lives).
class PreservedWorld
{
public:
    PreservedWorld(EngineFixture *fixture, const QuorixServerOptions &options)
        : m_connections(std::make_unique<Connections>())
    {
        // The pool takes the connections' pool as a raw pointer and the preserver takes the
        // session pool the same way, so the three have to be built in this order.
        m_sessions = std::make_unique<UserSessionPool>(options, fixture->engine(),
                                                       m_connections->pool(), nullptr);
        m_preserver = std::make_unique<UserSessionPreserver>(options, fixture->engine(),
                                                             m_sessions.get(), nullptr);
        // The signal comes before the session is gone, so its id can still be read here.
        QObject::connect(m_sessions.get(), &UserSessionPool::userSessionIsAboutToBeDestroyed,
                         [this](UserSession *session) {
                             m_endedAt.insert(session->userSessionId(), nowMillis());
                         });
    }

    // m_endedAt is the last member and would be destroyed first. Ending the pool here, in the
    // destructor's body, keeps the hash alive while the handler above may still write to it.
    ~PreservedWorld() { shutDown(); }

    void shutDown()
    {
        // The preserver outlives the pool, so it is still listening when the pool takes its
        // sessions down. A second call, from the destructor after a test's own, finds null
        // pointers and does nothing.
        m_sessions.reset();
        m_preserver.reset();
        m_connections.reset();
    }

    UserSessionPool *sessions() const { return m_sessions.get(); }
    qint64 endedAt(const QByteArray &userSessionId) const
    {
        // -1 stands for a session that has not ended; real stamps are not negative, so callers can
        // wait for a value of at least 0.
        return m_endedAt.value(userSessionId, -1);
    }

private:
    std::unique_ptr<Connections> m_connections;
    std::unique_ptr<UserSessionPool> m_sessions;
    std::unique_ptr<UserSessionPreserver> m_preserver;
    QHash<QByteArray, qint64> m_endedAt;
};

// A seeded database without the seed's own snapshots.
void seedWithoutSnapshots(EngineFixture *fixture)
{
    write(fixture->storage());
    fixture->engine()->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
    // A failed ASSERT returns from this helper only; the calling test runs on, marked as failed.
    ASSERT_TRUE(fixture->finishPass());
}

QStringList storedUserIds(const EngineFixture &fixture)
{
    // One entry per row, with no DISTINCT: a user with two stored sessions appears twice, so
    // comparing the list also checks the number of rows. The ids are sorted as text, which matches
    // their numeric order only while they have one digit.
    QStringList ids = fixture.rows(QStringLiteral("SELECT USER_ID FROM USER_SESSION_SNAPSHOT"));
    ids.sort();
    return ids;
}

// What must come back of a session after a restart.
struct Kept
{
    qint64 userId;
    ClientType clientType;
    QString clientDeviceToken;
    QString voIpDeviceToken;
    QByteArray pushNotificationEncryptionKey;
    bool isClientSignedByProductionCertificate;
    qint64 lastActivityUtcMillis;

    // Copies the values out, so that the result can still be compared after the session and its
    // pool are destroyed.
    static Kept of(const UserSession *session)
    {
        return {session->userId(),
                session->clientType(),
                session->clientDeviceToken(),
                session->voIpDeviceToken(),
                session->pushNotificationEncryptionKey(),
                session->isClientSignedByProductionCertificate(),
                session->expirer()->lastActivityUtcMillis()};
    }

    // Compares member by member, the last activity to the exact millisecond.
    bool operator==(const Kept &other) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable fields when a comparison
// fails.
void PrintTo(const Kept &kept, std::ostream *out)
{
    *out << "{user " << kept.userId << ", type " << int(kept.clientType.value()) << ", token "
         << kept.clientDeviceToken.toStdString() << ", voip " << kept.voIpDeviceToken.toStdString()
         << ", key " << kept.pushNotificationEncryptionKey.toHex().toStdString() << ", production "
         << kept.isClientSignedByProductionCertificate << ", last activity "
         << kept.lastActivityUtcMillis << "}";
}

TEST(UserSessionPreserverTest, WebAndReachableMobileSessionsOutliveARestartAsTheyWere)
{
    EngineFixture fixture(StorageKind::Cache);
    seedWithoutSnapshots(&fixture);
    const QuorixServerOptions options(HostPort(), false, QString(), 1800, kWeekSec);

    QMap<QByteArray, Kept> expected;
    {
        PreservedWorld world(&fixture, options);
        ASSERT_TRUE(runPendingZeroTimers());
        UserSessionPool *pool = world.sessions();
        struct Case
        {
            const char *name;
            qint64 userId;
            ClientType clientType;
            QString clientDeviceToken;
            bool isProduction;
            bool isPreserved;
        };
        // Alice and Bob each also have a session that must not be stored. If Bob's macOS session
        // were written, the ids would read 1, 2, 2, 3 and not 1, 2, 3.
        const Case cases[] = {
            {"iOS with a token", kAlice, ClientType::iOS, QStringLiteral("ios-push"), true, true},
            {"Android with a token", kBob, ClientType::Android, QStringLiteral("android-push"),
             false, true},
            {"Web", kCarol, ClientType::Web, QString(), false, true},
            {"Windows", kDave, ClientType::Windows, QString(), false, false},
            {"macOS", kBob, ClientType::MacOS, QStringLiteral("t"), true, false},
            {"Android without a token", kAlice, ClientType::Android, QString(), false, false},
        };
        QList<UserSession *> preserved;
        for (const Case &c : cases) {
            UserSession *session = pool->createUserSession(
                c.userId, UserSession::generateUserSessionId(), c.clientType, c.clientDeviceToken,
                QString(), QByteArray(), c.isProduction);
            if (c.isPreserved) {
                preserved.append(session);
            }
        }
        // Written at creation, one row per preservable session.
        EXPECT_EQ(storedUserIds(fixture), (QStringList {"1", "2", "3"}));

        // The positions follow the order of the cases: 0 is iOS, 1 is Android, 2 is Web.
        // Reordering the table would set these values on other sessions.
        UserSession *ios = preserved.at(0);
        ios->setVoIpDeviceToken(QStringLiteral("ios-voip"));
        // The two keys differ in length, 10 bytes here and 32 for Android, while the web session
        // keeps its empty one, so all three forms have to survive the round trip.
        ios->setPushNotificationEncryptionKey(QByteArray::fromHex("00112233445566778899"));
        preserved.at(1)->setPushNotificationEncryptionKey(QByteArray(32, '\x7f'));
        // Activity writes nothing by itself; the shutdown must still keep it.
        ASSERT_TRUE(waitPast(nowMillis() + 20));
        // The wait above puts the touch at a later millisecond than the creation. Without it, a
        // snapshot holding only the creation time could pass for one holding the last activity.
        for (UserSession *session : preserved) {
            session->expirer()->touch();
        }
        // Has to come before shutDown, which destroys the sessions these pointers refer to.
        for (UserSession *session : preserved) {
            expected.insert(session->userSessionId(), Kept::of(session));
        }
        world.shutDown();
        EXPECT_EQ(storedUserIds(fixture), (QStringList {"1", "2", "3"}))
            << "the pool's end must not delete the snapshots";
    }
    const QString databasePath = fixture.databaseFilePathName();
    fixture.stop();
    {
        // The inner scope closes this direct connection before the engine is started on the same
        // file again.
        storage_test::DirectConnection db(databasePath);
        EXPECT_EQ(db.column(QStringLiteral("SELECT COUNT(*) FROM USER_SESSION_SNAPSHOT")),
                  QStringList {"3"});
        // The cache's snapshot: a snapshot write after it would have
        // dropped it through its triggers.
        EXPECT_EQ(db.column(QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE "
                                           "DATA_TYPE = 2")),
                  QStringList {"1"});
    }

    fixture.start();
    PreservedWorld world(&fixture, options);
    // The capture begins after the world is built and still has to see the restore's message, so
    // the restore must run from the event loop and not inside the constructors.
    LogCapture log;
    ASSERT_TRUE(runPendingZeroTimers());
    EXPECT_TRUE(
        log.contains(QStringLiteral("3 UserSession-s restored from UserSessionSnapshot-s.")))
        << log.messages().join('\n').toStdString();
    ASSERT_EQ(world.sessions()->numberOfUserSessions(), 3);
    // The map is keyed by session id, so a session that came back under a new id would not be
    // found.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const UserSession *session = world.sessions()->findUserSessionByUserSessionId(it.key());
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(Kept::of(session), it.value());
    }
    // Written again at once on their return.
    EXPECT_EQ(storedUserIds(fixture), (QStringList {"1", "2", "3"}));
}

TEST(UserSessionPreserverTest, RestoreDropsExpiredSnapshotsAndKeepsTheAgeOfTheOthers)
{
    EngineFixture fixture;
    seedWithoutSnapshots(&fixture);
    constexpr qint32 kWebSec = 2;
    const QuorixServerOptions options(HostPort(), false, QString(), kWebSec, kWeekSec);
    const qint64 now = nowMillis();
    auto snapshot
        = [](const char *id, qint64 userId, ClientType clientType, qint64 lastAccessUtcMillis) {
              // Pads the readable names to 32 bytes: "phone" gets 27 dots. The token is the same
              // for every snapshot, but the Android one needs it, since the first test shows that
              // Android without a token is not preserved.
              return UserSessionSnapshot(
                  QByteArray(id).leftJustified(32, '.'), userId,
                  UserSessionSnapshotProperties(clientType, QStringLiteral("token"), QString(),
                                                QByteArray(), false),
                  lastAccessUtcMillis);
          };
    // Two hours old against a web limit of 2 seconds.
    const UserSessionSnapshot expiredWeb
        = snapshot("web-old", kAlice, ClientType::Web, now - 2 * 3600 * 1000);
    const UserSessionSnapshot youngWeb = snapshot("web-young", kBob, ClientType::Web, now - 1000);
    // Its age is zero, so only the client type can make the restore drop it; it accounts for the
    // single "Timeout is not defined" message.
    const UserSessionSnapshot desktop = snapshot("desktop", kCarol, ClientType::Windows, now);
    // Ten minutes would be far too old for a web session but is well within the week that applies
    // here.
    const UserSessionSnapshot phone
        = snapshot("phone", kDave, ClientType::Android, now - 10 * 60 * 1000);
    fixture.engine()->userSessionSnapshotEngine()->saveUserSessionSnapshots(
        {expiredWeb, youngWeb, desktop, phone});

    LogCapture log;
    PreservedWorld world(&fixture, options);
    ASSERT_TRUE(runPendingZeroTimers());
    EXPECT_EQ(log.count(QStringLiteral("Timeout is not defined, consider the UserSessionSnapshot "
                                       "expired")),
              1);
    EXPECT_TRUE(
        log.contains(QStringLiteral("2 UserSession-s restored from UserSessionSnapshot-s.")));
    EXPECT_EQ(world.sessions()->numberOfUserSessions(), 2);
    EXPECT_EQ(world.sessions()->findUserSessionByUserSessionId(expiredWeb.userSessionId()),
              nullptr);
    EXPECT_EQ(world.sessions()->findUserSessionByUserSessionId(desktop.userSessionId()), nullptr);
    ASSERT_NE(world.sessions()->findUserSessionByUserSessionId(phone.userSessionId()), nullptr);
    EXPECT_EQ(storedUserIds(fixture), (QStringList {"2", "4"}))
        << "what was not restored is gone from the table";

    // The young web session had one of its two seconds left: it ends a
    // second after the restore, not two.
    ASSERT_TRUE(waitUntil([&] { return world.endedAt(youngWeb.userSessionId()) >= 0; }));
    // due is now - 1000 + 2000, one second after now. A restore that began the two seconds afresh
    // would end the session no sooner than now + 2000, which is due + 1000 and beyond the upper
    // bound of due + 700.
    const qint64 due = youngWeb.lastAccessedByClientUtcMillis() + kWebSec * 1000;
    EXPECT_GE(world.endedAt(youngWeb.userSessionId()), due - 60);
    EXPECT_LT(world.endedAt(youngWeb.userSessionId()), due + 700);
    EXPECT_EQ(storedUserIds(fixture), QStringList {"4"}) << "an ended session loses its snapshot";
}

} // namespace
