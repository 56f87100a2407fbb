/*
 * Tests the path from a bound connection to a message reaching the right clients, over real
 * sockets. Connections are bound to session ids, the pool indexes them by that id, and
 * TcpConnectionFinder combines the pool with the live sessions and the engine's rooms to choose
 * who is addressed. Sessions stands in for the session lookup, while Connections runs a server
 * with numbered clients, so that expected results can be written as lists of indexes. The later
 * tests keep one finder through a sequence of changes, because lists it has kept must not outlive
 * the facts they were built from.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QMultiHash>
#include <QSet>
#include <QSignalBlocker>

#include <functional>

#include "ConnectionTestSupport.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomProperties.h"
#include "RoomType.h"
#include "StorageEventDispatchScope.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "UserEngine.h"
#include "UserSessionLookup.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationList.h"
#include "UserToRoomRelationProperties.h"

using namespace connection_test;
namespace seed = engine_test::seed;

namespace {

// Live sessions as the user-session pool would report them.
class Sessions : public UserSessionLookup
{
public:
    void add(const QByteArray &userSessionId, qint64 userId)
    {
        // The same id is not looked for first, so adding it twice would list it twice. The new
        // generation is taken after both containers have changed, which lets a holder of earlier
        // results see that they are out of date.
        m_byUserId.insert(userId, userSessionId);
        m_all.append(userSessionId);
        m_generation = newUserSessionGeneration();
    }
    void remove(const QByteArray &userSessionId)
    {
        // The hash is keyed by user, so the id has to be searched among the values. erase()
        // returns the iterator to go on with; advancing the erased one would be invalid.
        for (auto it = m_byUserId.begin(); it != m_byUserId.end();) {
            it = it.value() == userSessionId ? m_byUserId.erase(it) : std::next(it);
        }
        m_all.removeAll(userSessionId);
        m_generation = newUserSessionGeneration();
    }

    bool containsUserSession(const QByteArray &userSessionId) const override
    {
        return m_all.contains(userSessionId);
    }
    QList<QByteArray> allUserSessionIds() const override { return m_all; }
    QList<QByteArray> findUserSessionIdsByUserId(qint64 userId) const override
    {
        // QMultiHash returns the values of a key with the most recently inserted first. The finder
        // tests rely on this: for alice it gives "alice-new" before "alice-old".
        return m_byUserId.values(userId);
    }
    quint64 userSessionGeneration() const override { return m_generation; }

private:
    QMultiHash<qint64, QByteArray> m_byUserId;
    QList<QByteArray> m_all;
    // Taken at construction too, so that a lookup without sessions already has a generation of its
    // own.
    quint64 m_generation = newUserSessionGeneration();
};

// Real connections over plain TCP on 127.0.0.1: the pool does not care
// about TLS, and the clients can read what the server sends.
class Connections
{
public:
    explicit Connections(int count)
        : m_server(false)
    {
        for (int i = 0; i < count; ++i) {
            m_clients.push_back(std::make_unique<Client>(false));
            // Expectations rather than assertions, because a fatal gtest assertion returns from
            // its function and cannot be used in a constructor. A failed connect is reported, and
            // construction goes on.
            EXPECT_TRUE(m_clients.back()->connectTo(m_server.port()));
            // One at a time, so that connection i belongs to client i.
            EXPECT_TRUE(waitUntil([&] { return m_server.created().size() == i + 1; }));
        }
    }

    TcpConnectionPool *pool() const { return m_server.pool(); }
    // The position in created() is the index used throughout. It must not shift when a connection
    // goes, since tests keep using the other indexes after drop().
    TcpConnection *at(int i) const { return m_server.created().at(i); }
    Client *client(int i) const { return m_clients.at(i).get(); }
    const Server &server() const { return m_server; }

    // The real road of a lost socket: the client goes, the pool deletes.
    bool drop(int i)
    {
        // Closing starts at the client, and the server side notices later, so the call waits until
        // the connection is reported destroyed. The result is false if that does not happen in
        // time.
        m_clients.at(i)->socket()->disconnectFromHost();
        return waitUntil([&] { return m_server.isDestroyed(at(i)); });
    }

private:
    // Declared before the clients, so it is destroyed after them: members go in reverse order.
    Server m_server;
    std::vector<std::unique_ptr<Client>> m_clients;
};

// Translates a list into the indexes of its connections, keeping order and repeats. Pointers are
// compared and not followed, so the table may still hold connections that have been destroyed.
// count must not exceed the number of connections created.
QList<int> indexesOf(const Connections &connections, const TcpConnectionList &list, int count)
{
    QList<int> indexes;
    for (TcpConnection *connection : list) {
        // Stays -1 for a null entry or a connection that is not among the first count, which makes
        // the comparison with the expected list fail visibly.
        int index = -1;
        for (int i = 0; i < count; ++i) {
            if (connections.at(i) == connection) {
                index = i;
            }
        }
        indexes.append(index);
    }
    return indexes;
}

} // namespace

TEST(TcpConnectionPoolTest, IndexesBindingsAndReportsDestruction)
{
    Connections connections(3);
    TcpConnectionPool *pool = connections.pool();
    EXPECT_EQ(pool->numberOfConnections(), 3);
    QSet<QByteArray> ids;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(connections.at(i)->connectionId().size(), 16);
        // The value before any handshake has set a version.
        EXPECT_EQ(connections.at(i)->clientProtocolVersion(), -1);
        EXPECT_EQ(connections.at(i)->peerAddress().toString(), QStringLiteral("127.0.0.1"));
        ids.insert(connections.at(i)->connectionId());
    }
    // A set drops repeats, so a size of 3 means that the three ids differ.
    EXPECT_EQ(ids.size(), 3);

    const QByteArray session("session-1");
    int bound = 0;
    QObject::connect(pool, &TcpConnectionPool::userSessionIdSet, pool,
                     [&](TcpConnection *) { ++bound; });
    connections.at(0)->setUserSessionId(session);
    connections.at(2)->setUserSessionId(session);
    EXPECT_EQ(bound, 2);
    // Connection 2 was bound after connection 0 and comes first.
    EXPECT_EQ(indexesOf(connections, pool->connectionsByUserSessionId(session), 3),
              (QList<int> {2, 0}));
    // Connection 1 is bound to nothing, yet asking for an empty id must not return it.
    EXPECT_TRUE(pool->connectionsByUserSessionId(QByteArray()).isEmpty());
    EXPECT_TRUE(pool->connectionsByUserSessionId("unknown").isEmpty());

    // The listeners of the dying connection still find it under its id.
    QList<int> seenWhileDying;
    int destroyed = 0;
    QObject::connect(pool, &TcpConnectionPool::connectionIsAboutToBeDestroyed, pool,
                     [&](TcpConnection *connection) {
                         // The lookup has to run inside the signal: once the connection is
                         // destroyed, the index no longer contains it. The result is stored here
                         // and compared after the drop.
                         seenWhileDying
                             = indexesOf(connections, pool->connectionsByUserSessionId(session), 3);
                         EXPECT_EQ(connection->userSessionId(), session);
                     });
    QObject::connect(pool, &TcpConnectionPool::connectionDestroyed, pool, [&] { ++destroyed; });
    ASSERT_TRUE(connections.drop(2));
    EXPECT_EQ(seenWhileDying, (QList<int> {2, 0}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool->numberOfConnections(), 2);
    EXPECT_EQ(indexesOf(connections, pool->connectionsByUserSessionId(session), 3),
              (QList<int> {0}));
    ASSERT_TRUE(connections.drop(0));
    EXPECT_TRUE(pool->connectionsByUserSessionId(session).isEmpty());
    // Connection 1 is left, which was never bound: the index by session and the total count are
    // separate matters.
    EXPECT_EQ(pool->numberOfConnections(), 1);
}

TEST(TcpConnectionPoolTest, BindingHappensOnceOnly)
{
    struct Case
    {
        const char *name;
        QList<QByteArray> ids;
        QByteArray bound;
        int signalCount;
        QStringList logs;
    };
    // An empty id binds nothing, and the first proper id stays for good. For "a" and then "b" the
    // first call binds and signals, the second logs a critical line and changes nothing, so the id
    // is still "a" with one signal. Repeating "a" is refused as well, with a line of its own.
    const Case cases[] = {
        {"empty id", {QByteArray()}, QByteArray(), 0, {"The userSessionId is empty."}},
        {"one id", {"a"}, "a", 1, {}},
        {"same id twice", {"a", "a"}, "a", 1, {"The userSessionId is already set to this value."}},
        {"a second id", {"a", "b"}, "a", 1, {"Attempt to change an already set m_userSessionId."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A socket that was never connected is enough here, as binding an id sends nothing.
        TcpConnection fresh(new QTcpSocket(), nullptr);
        int signalCount = 0;
        QObject::connect(&fresh, &TcpConnection::userSessionIdSet, &fresh,
                         [&](TcpConnection *sender) {
                             EXPECT_EQ(sender, &fresh);
                             ++signalCount;
                         });
        LogCapture log;
        for (const QByteArray &id : c.ids) {
            fresh.setUserSessionId(id);
        }
        EXPECT_EQ(fresh.userSessionId(), c.bound);
        EXPECT_EQ(signalCount, c.signalCount);
        EXPECT_EQ(log.messages(QtCriticalMsg), c.logs);
    }
}

TEST(TcpConnectionPoolTest, ListFiltersAndSendToClient)
{
    Connections connections(4);
    // One version per connection: -1 for no handshake yet, 0 as the lowest version after one, and
    // 32767 as the largest value of a qint16.
    const QList<int> versions {-1, 0, 5, 32767};
    for (int i = 0; i < 4; ++i) {
        connections.at(i)->setClientProtocolVersion(versions.at(i));
    }
    connections.at(1)->setUserSessionId("s1");
    connections.at(2)->setUserSessionId("s2");
    connections.at(3)->setUserSessionId("s1");
    TcpConnection *c0 = connections.at(0);
    TcpConnection *c1 = connections.at(1);
    TcpConnection *c2 = connections.at(2);
    TcpConnection *c3 = connections.at(3);

    struct RangeCase
    {
        const char *name;
        TcpConnectionList list;
        qint16 min;
        qint16 max;
        QList<int> expected;
        int nullLogs;
        int duplicateLogs;
    };
    // Both ends of the range belong to it: 1 to 5 keeps connection 2 with version 5 and leaves out
    // version 0. In the last case the null and the second c1 are skipped with one log line each,
    // and c1 keeps the place of its first appearance.
    const RangeCase rangeCases[] = {
        {"handshake done", {c0, c1, c2, c3}, 0, 32767, {1, 2, 3}, 0, 0},
        {"order kept", {c3, c2, c1, c0}, 0, 32767, {3, 2, 1}, 0, 0},
        {"narrow range", {c0, c1, c2, c3}, 1, 5, {2}, 0, 0},
        {"not yet shaken hands", {c0, c1}, -1, -1, {0}, 0, 0},
        {"null and duplicate", {c1, nullptr, c1, c2}, 0, 10, {1, 2}, 1, 1},
    };
    for (const RangeCase &c : rangeCases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(indexesOf(connections, c.list.allByClientProtocolVersionRange(c.min, c.max), 4),
                  c.expected);
        EXPECT_EQ(log.count(QStringLiteral("The nullptr encountered")), c.nullLogs);
        EXPECT_EQ(log.count(QStringLiteral("Duplicate connection encountered. Ignored.")),
                  c.duplicateLogs);
    }

    struct RemoveCase
    {
        const char *name;
        TcpConnectionList list;
        QByteArray id;
        QList<int> expected;
        int nullLogs;
    };
    // Connections bound to the given id go, while the rest keep their order, including c0, which
    // has no id. Nulls are removed whatever the id, with a log line for each, so two nulls give
    // two lines.
    const RemoveCase removeCases[] = {
        {"a session's connections go", {c3, c2, c1, c0}, "s1", {2, 0}, 0},
        {"unbound ones stay", {c0, c2}, "s3", {0, 2}, 0},
        {"nulls go too", {nullptr, c2, nullptr}, "s1", {2}, 2},
    };
    for (const RemoveCase &c : removeCases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The removal changes the list in place, and the cases are const, hence the copy.
        TcpConnectionList list = c.list;
        list.removeAllByUserSessionId(c.id);
        EXPECT_EQ(indexesOf(connections, list, 4), c.expected);
        EXPECT_EQ(log.count(QStringLiteral("The nullptr encountered")), c.nullLogs);
    }

    // Connections that completed the handshake get their copy; the one at
    // -1 gets nothing, while a later message to it shows it is still served.
    TcpConnectionList {c0, c1, c2, c3}.sendToClient(ServerErrorEvent(QStringLiteral("to all")));
    // Sent straight to the connection, past the list's filter on the handshake. TCP keeps the
    // order of the bytes, so a wrongly sent "to all" would arrive ahead of this message and show
    // in the comparison at the end.
    c0->sendToClient(ServerErrorEvent(QStringLiteral("to c0")));
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(waitUntil([&] { return connections.client(i)->answers().size() == 1; }));
        EXPECT_EQ(connections.client(i)->answers(), QStringList {QStringLiteral("to all")});
    }
    ASSERT_TRUE(waitUntil([&] { return connections.client(0)->answers().size() == 1; }));
    EXPECT_EQ(connections.client(0)->answers(), QStringList {QStringLiteral("to c0")});
}

TEST(TcpConnectionPoolTest, FinderPicksTheNewestConnectionOfEachLiveSession)
{
    engine_test::EngineFixture fixture;
    seed::write(fixture.storage());
    Engine *engine = fixture.engine();
    // Dave is read and written back with every field as it was except the one that makes him an
    // administrator.
    const User dave = engine->userEngine()->findUserByUserId(seed::kDave);
    engine->userEngine()->updateUser(User(dave.userId(), dave.userName(), dave.passwordHash(),
                                          dave.status(), true, dave.properties(),
                                          dave.createdUtcMillis(), dave.lastModifiedUtcMillis()));

    // Sessions, oldest first: alice has two, bob one, carol one without a
    // connection, dave (administrator, in no room) one; "gone" is no
    // longer a live session although a connection is still bound to it.
    Sessions sessions;
    sessions.add("alice-old", seed::kAlice);
    sessions.add("alice-new", seed::kAlice);
    sessions.add("bob", seed::kBob);
    sessions.add("carol", seed::kCarol);
    sessions.add("dave", seed::kDave);

    Connections connections(6);
    // The order matches the connection indexes, so the names serve both for at() and in the
    // expected lists.
    enum { AliceOld1, AliceOld2, AliceNew, Bob, Dave, Gone };
    connections.at(AliceOld1)->setUserSessionId("alice-old");
    connections.at(AliceNew)->setUserSessionId("alice-new");
    // Bound after AliceNew on purpose. A user's connections follow the age of the sessions, so
    // AliceNew must still come first although this one was bound later.
    connections.at(AliceOld2)->setUserSessionId("alice-old");
    connections.at(Bob)->setUserSessionId("bob");
    connections.at(Dave)->setUserSessionId("dave");
    connections.at(Gone)->setUserSessionId("gone");

    // Created after the pool, the sessions and the engine it is given, so it is also gone before
    // them.
    const TcpConnectionFinder finder(connections.pool(), &sessions, engine);
    using Lookup = std::function<TcpConnectionList()>;
    struct Case
    {
        const char *name;
        Lookup lookup;
        QList<int> expected;
    };
    // At most one connection stands for a session, so AliceOld1 appears nowhere while AliceOld2
    // exists. Carol shares a room with alice and bob but has no connection of her own to show.
    // Dave is in no room, so he appears just in the lookups that add administrators, even when he
    // is the user asked about.
    const Case cases[] = {
        {"session: its newest connection",
         [&] { return finder.connectionsByUserSessionId("alice-old"); },
         {AliceOld2}},
        {"session without connection",
         [&] { return finder.connectionsByUserSessionId("carol"); },
         {}},
        {"connection of a session no longer live",
         [&] { return finder.connectionsByUserSessionId("gone"); },
         {}},
        {"user: newest session first",
         [&] { return finder.connectionsByUserId(seed::kAlice); },
         {AliceNew, AliceOld2}},
        {"unknown user", [&] { return finder.connectionsByUserId(seed::kMissing); }, {}},
        {"users, one twice",
         [&] {
             // Bob is named first and last: he is listed once, at his first place, and the order
             // of the users is kept.
             return finder.connectionsByUserIds({seed::kBob, seed::kAlice, seed::kBob});
         },
         {Bob, AliceNew, AliceOld2}},
        {"room",
         [&] { return finder.connectionsByRoomId(seed::kGeneral); },
         {AliceNew, AliceOld2, Bob}},
        {"unknown room", [&] { return finder.connectionsByRoomId(seed::kMissing); }, {}},
        {"mutual rooms",
         [&] { return finder.connectionsByMutualRooms(seed::kCarol); },
         {AliceNew, AliceOld2, Bob}},
        {"mutual rooms and the administrator",
         [&] { return finder.connectionsByMutualRoomsAndAdmins(seed::kCarol); },
         {AliceNew, AliceOld2, Bob, Dave}},
        {"the administrator alone",
         [&] { return finder.connectionsByMutualRoomsAndAdmins(seed::kDave); },
         {Dave}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(indexesOf(connections, c.lookup(), 6), c.expected);
    }

    QList<int> all = indexesOf(connections, finder.allConnections(), 6);
    // No order is expected of the list of all connections, so the indexes are sorted first. Two of
    // the six are absent: AliceOld1, which has a newer one beside it, and Gone, whose session is
    // not live.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QList<int> {AliceOld2, AliceNew, Bob, Dave}));

    // The sender's own session left out of a broadcast.
    TcpConnectionList room = finder.connectionsByRoomId(seed::kGeneral);
    // One of alice's sessions is left out, not alice herself, so her other session still receives.
    room.removeAllByUserSessionId("alice-new");
    EXPECT_EQ(indexesOf(connections, room, 6), (QList<int> {AliceOld2, Bob}));

    // When the newest connection goes, the one before takes its place.
    ASSERT_TRUE(connections.drop(AliceOld2));
    EXPECT_EQ(indexesOf(connections, finder.connectionsByUserSessionId("alice-old"), 6),
              (QList<int> {AliceOld1}));
}

// A room's list is kept between fan-outs; every change it depends on must
// show in the very next lookup, announced by the engine or not, and the
// answer must be the one built afresh, order included.
TEST(TcpConnectionPoolTest, RoomListsFollowEveryChangeTheyAreBuiltFrom)
{
    // Run for each kind of storage, with a new fixture every time, so that no step sees what an
    // earlier round wrote.
    for (const engine_test::StorageKind kind : engine_test::storageKinds()) {
        SCOPED_TRACE(engine_test::storageKindText(kind).toStdString());
        engine_test::EngineFixture fixture(kind);
        seed::write(fixture.storage());
        Engine *engine = fixture.engine();
        UserToRoomRelationEngine *memberships = engine->userToRoomRelationEngine();
        const auto membership = [](qint64 userId, qint64 roomId) {
            return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties());
        };
        // A room id the seed does not use; the steps ask for it before they create it.
        constexpr qint64 kNewRoom = 30;

        // "general" holds alice, bob and carol; dave is in no room.
        Sessions sessions;
        sessions.add("alice", seed::kAlice);
        sessions.add("bob", seed::kBob);
        sessions.add("dave", seed::kDave);
        Connections connections(5);
        // BobNewer and Carol start unbound and get their session ids in the steps.
        enum { Alice, Bob, BobNewer, Carol, Dave };
        connections.at(Alice)->setUserSessionId("alice");
        connections.at(Bob)->setUserSessionId("bob");
        connections.at(Dave)->setUserSessionId("dave");
        // The same finder serves every step, so lists kept from one step are still around in the
        // next.
        const TcpConnectionFinder finder(connections.pool(), &sessions, engine);

        struct Step
        {
            const char *name;
            std::function<void()> change;
            qint64 roomId;
            QList<int> expected;
        };
        // The steps build on each other and must stay in this order; each expected list is the
        // state after all changes so far. They touch one source at a time: connections, then live
        // sessions, then memberships, rooms and users. Carol's connection, for instance, is bound
        // one step before her session is live and appears with the second. At the end dave's
        // session and connection both remain, so it is his deletion in the engine that takes him
        // out.
        const Step steps[] = {
            {"as seeded", [] {}, seed::kGeneral, {Alice, Bob}},
            {"a newer connection of a session",
             [&] { connections.at(BobNewer)->setUserSessionId("bob"); },
             seed::kGeneral,
             {Alice, BobNewer}},
            {"a connection bound to a session not live yet",
             [&] { connections.at(Carol)->setUserSessionId("carol"); },
             seed::kGeneral,
             {Alice, BobNewer}},
            {"the session becomes live",
             [&] { sessions.add("carol", seed::kCarol); },
             seed::kGeneral,
             {Alice, BobNewer, Carol}},
            {"the newest connection of a session goes",
             [&] { ASSERT_TRUE(connections.drop(BobNewer)); },
             seed::kGeneral,
             {Alice, Bob, Carol}},
            {"a session ends", [&] { sessions.remove("carol"); }, seed::kGeneral, {Alice, Bob}},
            {"a membership created",
             [&] {
                 memberships->createUserToRoomRelation(membership(seed::kDave, seed::kGeneral));
             },
             seed::kGeneral,
             {Alice, Bob, Dave}},
            {"a membership deleted",
             [&] {
                 memberships->deleteUserToRoomRelationByUserIdAndRoomId(seed::kBob, seed::kGeneral);
             },
             seed::kGeneral,
             {Alice, Dave}},
            {"a membership written with the engine's signals blocked",
             [&] {
                 // Blocks the engine's signals until the step returns, so this write is not
                 // announced by them. The list has to change all the same.
                 const QSignalBlocker blocker(engine);
                 memberships->createUserToRoomRelation(membership(seed::kBob, seed::kGeneral));
             },
             seed::kGeneral,
             {Alice, Bob, Dave}},
            {"a membership deletion rolled back",
             [&] {
                 // Keeps the deletion pending, so that the step can take it back further down.
                 StorageEventDispatchScope scope;
                 memberships->deleteUserToRoomRelationByUserIdAndRoomId(seed::kDave,
                                                                        seed::kGeneral);
                 // This lookup is made while the deletion is still pending, so the finder works
                 // from a state that is about to be undone. Dave must be missing here and back
                 // after the rollback, so nothing kept from this moment may be used later.
                 EXPECT_EQ(indexesOf(connections, finder.connectionsByRoomId(seed::kGeneral), 5),
                           (QList<int> {Alice, Bob}))
                     << "seen before the rollback";
                 scope.discardWrites();
             },
             seed::kGeneral,
             {Alice, Bob, Dave}},
            {"a room asked for before it exists", [] {}, kNewRoom, {}},
            {"the room created with its members",
             [&] {
                 const qint64 now = QDateTime::currentMSecsSinceEpoch();
                 // The members are passed as dave and then alice, but the expected list has alice
                 // first: its order does not come from the order of this list.
                 engine->roomEngine()->createRoom(
                     Room(kNewRoom, RoomType::Public, QStringLiteral("new"), RoomProperties(), now,
                          now),
                     UserToRoomRelationList(
                         {membership(seed::kDave, kNewRoom), membership(seed::kAlice, kNewRoom)}));
             },
             kNewRoom,
             {Alice, Dave}},
            {"the room deleted", [&] { engine->roomEngine()->deleteRoom(kNewRoom); }, kNewRoom, {}},
            {"a user deleted",
             [&] { engine->userEngine()->deleteUser(seed::kDave); },
             seed::kGeneral,
             {Alice, Bob}},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            // Kept before the change, so that the change has to reach it.
            finder.connectionsByRoomId(step.roomId);
            // A failed assertion inside a change leaves that change alone, not the test, so the
            // checks below still run and may report a failure that follows from it.
            step.change();
            const TcpConnectionList kept = finder.connectionsByRoomId(step.roomId);
            EXPECT_EQ(indexesOf(connections, kept, 5), step.expected);
            EXPECT_EQ(
                kept,
                finder.connectionsByUserIds(engine->userEngine()->userIdsByRoomId(step.roomId)))
                << "as built afresh";
        }
    }
}

// Sends to a room keep its connections grouped between messages: a
// handshake that changes who may receive, and the sender left out, must
// show in the very next message.
TEST(TcpConnectionPoolTest, RoomSendsFollowHandshakesAndLeaveOutTheSender)
{
    engine_test::EngineFixture fixture;
    seed::write(fixture.storage());
    Sessions sessions;
    sessions.add("alice", seed::kAlice);
    sessions.add("bob", seed::kBob);
    sessions.add("carol", seed::kCarol);
    Connections connections(3);
    enum { Alice, Bob, Carol };
    // Same order as the enum, so one index finds both the connection and its id.
    const QList<QByteArray> ids {"alice", "bob", "carol"};
    for (int i = 0; i < 3; ++i) {
        // Bob starts as if his handshake were still to come; the other two have theirs done.
        connections.at(i)->setClientProtocolVersion(i == Bob ? -1 : 21);
        connections.at(i)->setUserSessionId(ids.at(i));
    }
    const TcpConnectionFinder finder(connections.pool(), &sessions, fixture.engine());
    const auto event = [](const char *text) { return ServerErrorEvent(QString::fromLatin1(text)); };

    struct Step
    {
        // Both the message sent and the text expected at the receivers. The lambdas repeat it, so
        // the two have to be changed together.
        const char *text;
        std::function<void()> send;
        QList<int> receivers;
    };
    // The steps depend on bob's version as the previous ones left it: -1, then 21 for two sends,
    // then -1 again. sendToRoom() passes him over while he is at -1, whereas sendToEachInRoom()
    // reaches him regardless. Leaving out "alice" holds for one send, and she receives the next
    // message again.
    const Step steps[] = {
        {"handshaken only",
         [&] { finder.sendToRoom(seed::kGeneral, event("handshaken only")); },
         {Alice, Carol}},
        {"after a handshake",
         [&] {
             // Changed right before the send, with the room's connections already grouped by the
             // step before. Bob must be included at once.
             connections.at(Bob)->setClientProtocolVersion(21);
             finder.sendToRoom(seed::kGeneral, event("after a handshake"));
         },
         {Alice, Bob, Carol}},
        {"not to the sender",
         [&] { finder.sendToRoom(seed::kGeneral, event("not to the sender"), "alice"); },
         {Bob, Carol}},
        {"to each, handshake or not",
         [&] {
             // Back to -1, which also prepares the last step, where bob must be missing again.
             connections.at(Bob)->setClientProtocolVersion(-1);
             finder.sendToEachInRoom(seed::kGeneral, event("to each, handshake or not"));
         },
         {Alice, Bob, Carol}},
        {"and to the handshaken again",
         [&] { finder.sendToRoom(seed::kGeneral, event("and to the handshaken again")); },
         {Alice, Carol}},
    };
    // One list per connection, filled in the order sent. With the closing "end", alice expects
    // five texts, bob four and carol six.
    QList<QStringList> expected(3);
    for (const Step &step : steps) {
        // Everything is sent before any answer is looked at, so a wrong delivery is found in the
        // comparison at the end.
        step.send();
        for (const int i : step.receivers) {
            expected[i].append(QString::fromLatin1(step.text));
        }
    }
    // Sent after everything else on each connection: once it is in, all is.
    for (int i = 0; i < 3; ++i) {
        // Goes to each connection directly, so bob gets it too although he is at -1. Without it
        // there would be nothing to wait for that proves his list complete.
        connections.at(i)->sendToClient(event("end"));
        expected[i].append(QStringLiteral("end"));
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids.at(i).toStdString());
        ASSERT_TRUE(waitUntil([&] { return connections.client(i)->answers().contains("end"); }));
        // The whole list is compared, so a message too many or out of order fails just like a
        // missing one.
        EXPECT_EQ(connections.client(i)->answers(), expected.at(i));
    }
}
