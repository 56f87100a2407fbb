/*
 * Runs requests that fetch charts, message pages, newest messages and messages by id against a
 * server set up inside the test, and compares the answers with what the engines hold. A test
 * builds a World, adds data straight through its engines, logs clients in and goes through a table
 * of cases. Answers are picked out by request id, since pool work may deliver them late and out of
 * order. One test calls handlers without a connection to check what they give away by themselves.
 * The last two cover twenty requests in flight at once and a connection that goes while its work
 * is still queued.
 */
#include <QMap>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "AttachmentEngine.h"
#include "AwaitedAnswer.h"
#include "EntityIdToLastModifiedMap.h"
#include "LatestTextMessagesInRoomRequest.h"
#include "LatestTextMessagesInRoomResponse.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "RequestWorld.h"
#include "RoomEngine.h"
#include "ServerErrorEvent.h"
#include "TcpConnectionPool.h"
#include "TextMessageEngine.h"
#include "TextMessagePagesRequest.h"
#include "TextMessagePagesResponse.h"
#include "TextMessageProperties.h"
#include "TextMessagesRequest.h"
#include "TextMessagesResponse.h"
#include "UserToRoomRelationEngine.h"
#include "UsersToRoomsChartBuilder.h"
#include "UsersToRoomsChartRequest.h"
#include "UsersToRoomsChartResponse.h"
#include "WaitUntil.h"

using namespace client_server_protocol;
using namespace request_world;

namespace {

// Keeps the order and any duplicates of the list, so a comparison with the result also checks the
// order of an answer unless the test sorts first.
QList<qint64> idsOf(const TextMessageList &textMessages)
{
    QList<qint64> ids;
    for (const TextMessage &textMessage : textMessages) {
        ids.append(textMessage.textMessageId());
    }
    return ids;
}

QList<qint64> idsOf(const AttachmentList &attachments)
{
    QList<qint64> ids;
    for (const Attachment &attachment : attachments) {
        ids.append(attachment.attachmentId());
    }
    return ids;
}

using PageIds = std::vector<std::pair<qint64, qint64>>;

// Reduces a page to its first and last id and drops the checksum, so that expected pages can be
// written out by hand in a table.
PageIds pageIdsOf(const EntityPageList &pages)
{
    PageIds ids;
    for (const EntityPage &page : pages) {
        ids.emplace_back(page.firstEntityId(), page.lastEntityId());
    }
    return ids;
}

// Writes as alice through the engine, with no request involved. A failed write is reported by
// EXPECT, so the caller goes on and still gets the bad id back.
qint64 writeInGeneral(World &world, const QString &text)
{
    const qint64 id = world.engine()->textMessageEngine()->createNewTextMessage(
        seed::kAlice, seed::kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
        TextMessageProperties());
    EXPECT_GT(id, 0) << text.toStdString();
    return id;
}

// Builds the chart from the engine's state at the time of the call. A checksum kept from an
// earlier call goes stale once the relations change, which the chart test uses on purpose.
UsersToRoomsChart chartOf(World &world, qint64 userId)
{
    return UsersToRoomsChartBuilder(userId, world.engine()).buildForUser();
}

// Holds every thread of the global pool until released, so that a task
// handed to the pool waits for as long as a test needs.
class BlockedGlobalPool
{
public:
    // Starts as many tasks as the pool has threads and returns when all of them are running. With
    // 4 threads, 4 tasks each release one permit and acquire(4) waits for the last. Work already
    // in the pool has to finish first, so the constructor may wait for it. Without that wait, a
    // thread could still be free to run the task a test wants held back.
    BlockedGlobalPool()
        : m_threadCount(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threadCount; ++i) {
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_release.acquire();
            });
        }
        m_started.acquire(m_threadCount);
    }

    // A failed ASSERT returns from the test early; this still lets the pool threads go, which
    // would otherwise stay blocked for the tests that follow.
    ~BlockedGlobalPool() { release(); }

    void release()
    {
        // The destructor calls this again after an explicit release; the flag keeps the permits
        // from being handed out twice.
        if (!m_released) {
            m_released = true;
            m_release.release(m_threadCount);
        }
    }

private:
    // Read once, so that the number of tasks started, permits awaited and permits released stay
    // equal even if the pool's limit changes later.
    const int m_threadCount;
    QSemaphore m_started;
    QSemaphore m_release;
    bool m_released = false;
};

} // namespace

TEST(BulkSynchronisationRequestHandlersTest, usersToRoomsChartIsNullOnlyForTheCurrentChecksum)
{
    World world;
    const QByteArray aliceChecksum = chartOf(world, seed::kAlice).checksum();
    // The length cases build on this: chopped(1) gives 19 bytes and the added zero byte 21. An
    // empty checksum would also make "current copy" the same request as "no copy yet".
    ASSERT_EQ(aliceChecksum.size(), 20);
    Client *alice = world.loggedIn("alice");
    Client *carol = world.loggedIn("carol");

    // The checksum is the one the client claims to hold. isNull speaks of the chart inside the
    // response; the response itself is expected to be non-null in all cases.
    struct Case
    {
        const char *name;
        Client *client;
        qint64 userId;
        QByteArray slaveChartChecksum;
        bool isNull;
    };
    const Case cases[] = {
        {"no copy yet", alice, seed::kAlice, QByteArray(), false},
        {"current copy", alice, seed::kAlice, aliceChecksum, true},
        {"same bytes, one short", alice, seed::kAlice, aliceChecksum.chopped(1), false},
        {"same bytes, one more", alice, seed::kAlice, aliceChecksum + '\0', false},
        {"another user's chart", carol, seed::kCarol, aliceChecksum, false},
        {"carol's own chart", carol, seed::kCarol, chartOf(world, seed::kCarol).checksum(), true},
    };
    // The table uses ids 11 to 16, clear of the 30 and 31 sent by hand below, because awaitAnswer
    // tells answers apart by id.
    qint32 requestId = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = awaitAnswer<UsersToRoomsChartResponse>(
            c.client, UsersToRoomsChartRequest(++requestId, c.slaveChartChecksum));
        ASSERT_NE(response, nullptr);
        EXPECT_FALSE(response->isNull());
        EXPECT_EQ(response->chart().isNull(), c.isNull);
        if (!c.isNull) {
            // The whole chart travelled: its checksum is the one the
            // client will send next time.
            EXPECT_EQ(response->chart().targetUserId(), c.userId);
            EXPECT_EQ(response->chart().checksum(), chartOf(world, c.userId).checksum());
        }
    }

    // Carol sees only the public room; alice both.
    const auto carols
        = awaitAnswer<UsersToRoomsChartResponse>(carol, UsersToRoomsChartRequest(30, {}));
    ASSERT_NE(carols, nullptr);
    EXPECT_EQ(carols->chart().roomIdToLastModifiedPairs().keys(), QList<qint64>({seed::kGeneral}));

    // A copy made before dave joined the public room is stale.
    world.engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(seed::kDave, seed::kGeneral, UserToRoomRelationProperties()));
    // This is the checksum that earned a null chart in the table above; after the new relation it
    // must bring the whole chart again.
    const auto stale = awaitAnswer<UsersToRoomsChartResponse>(
        alice, UsersToRoomsChartRequest(31, aliceChecksum));
    ASSERT_NE(stale, nullptr);
    ASSERT_FALSE(stale->chart().isNull());
    EXPECT_TRUE(stale->chart().userToRoomRelations().contains({seed::kDave, seed::kGeneral}));
    EXPECT_NE(stale->chart().checksum(), aliceChecksum);
}

TEST(BulkSynchronisationRequestHandlersTest, textMessagePagesCutTheRoomInAscendingIdOrder)
{
    World world;
    // The public room holds 100, 101 and five more (the seed leaves the id
    // counter alone, so the new ones may well come first).
    QList<qint64> ids {seed::kGeneralByAlice, seed::kGeneralByBob};
    for (int i = 0; i < 5; ++i) {
        ids.append(writeInGeneral(world, QStringLiteral("line %1").arg(i)));
    }
    // Both the map's keys and the page table below count on ascending order, with ids[0] the
    // oldest of seven and ids[6] the newest.
    std::sort(ids.begin(), ids.end());
    world.engine()->roomEngine()->createPrivateRoom(seed::kAlice, seed::kCarol);
    const qint64 quietRoom
        = world.engine()->roomEngine()->findPrivateRoom(seed::kAlice, seed::kCarol).roomId();
    // A room that was not created would also give no pages, so the empty-room case could pass
    // without testing an existing room.
    ASSERT_GT(quietRoom, 0);
    const EntityIdToLastModifiedMap general
        = world.engine()->textMessageEngine()->textMessageIdToLastModifiedMap(seed::kGeneral);
    // Stops here unless the room holds exactly these seven messages, as the expected pages are
    // written by index.
    ASSERT_EQ(general.keys(), ids);
    Client *alice = world.loggedIn("alice");

    // Seven pages whose first and last id are the same. Three cases share it, because page sizes
    // of 0 and below count as 1.
    PageIds onePerPage;
    for (qint64 id : ids) {
        onePerPage.emplace_back(id, id);
    }
    struct Case
    {
        const char *name;
        qint64 roomId;
        qint32 textMessagesPerPage;
        PageIds pages;
    };
    // With seven ids and 3 per page the cut is 3, 3 and 1: ids 0 to 2, 3 to 5, and 6 alone on the
    // last page.
    const Case cases[] = {
        {"0 per page", seed::kGeneral, 0, onePerPage},
        {"1 per page", seed::kGeneral, 1, onePerPage},
        {"below 0", seed::kGeneral, -1, onePerPage},
        {"3 per page, the last takes the rest",
         seed::kGeneral,
         3,
         {{ids[0], ids[2]}, {ids[3], ids[5]}, {ids[6], ids[6]}}},
        {"all on one page", seed::kGeneral, 100, {{ids[0], ids[6]}}},
        {"a room without messages", quietRoom, 3, {}},
    };
    qint32 requestId = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = awaitAnswer<TextMessagePagesResponse>(
            alice, TextMessagePagesRequest(++requestId, c.roomId, c.textMessagesPerPage));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->roomId(), c.roomId);
        // Compares with bounds written by hand. The comparison further down takes its expected
        // pages from toEntityPageList, so by itself it would not notice a wrong cut made there.
        EXPECT_EQ(pageIdsOf(response->textMessagePages()), c.pages);
        // The checksums are those of the client's own copy of the map.
        const EntityPageList expected = world.engine()
                                            ->textMessageEngine()
                                            ->textMessageIdToLastModifiedMap(c.roomId)
                                            .toEntityPageList(c.textMessagesPerPage);
        EXPECT_EQ(response->textMessagePages(), expected);
    }
}

TEST(BulkSynchronisationRequestHandlersTest, textMessagePagesOfAnotherUsersRoomAreEmpty)
{
    World world;
    // Carol belongs to the public room only. The processor's rule refuses
    // her the pair room; a handler made without that rule (as the web API
    // makes it) must give away no ids or times either.
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        int pageCount;
    };
    // At one message per page the page count is the number of messages: one in the pair room and
    // two in the public room, since this test writes none of its own.
    const Case cases[] = {
        {"member of the pair room", seed::kAlice, seed::kPair, 1},
        {"member of the public room", seed::kCarol, seed::kGeneral, 2},
        {"not a member of the pair room", seed::kCarol, seed::kPair, 0},
        {"not a member of any room", seed::kDave, seed::kGeneral, 0},
        {"no such room", seed::kAlice, seed::kMissing, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The user id goes straight to the handler, with no login. Id 5 can serve all cases
        // because the answer is caught from that one handler's signal and not searched for among
        // received messages.
        const auto response = answerWithoutConnection<TextMessagePagesResponse>(
            world, TextMessagePagesRequest(5, c.roomId, 1), c.userId);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->requestId(), 5);
        // The room id comes back even where the pages are withheld, so the answer does not tell a
        // missing room from a forbidden one.
        EXPECT_EQ(response->roomId(), c.roomId);
        EXPECT_EQ(response->textMessagePages().size(), c.pageCount);
    }

    // Over the wire the rule answers first, with an error event and no page.
    Client *carol = world.loggedIn("carol");
    const Messages answers = carol->exchange(TextMessagePagesRequest(6, seed::kPair, 1));
    // Must stop the test on failure, as front() below needs a list that is not empty.
    ASSERT_EQ(answers.size(), 1u) << Client::describe(answers);
    EXPECT_NE(std::dynamic_pointer_cast<ServerErrorEvent>(answers.front()), nullptr)
        << Client::describe(answers);
}

TEST(BulkSynchronisationRequestHandlersTest, latestTextMessagesComeWithTheirAttachments)
{
    World world;
    QList<qint64> ids {seed::kGeneralByAlice, seed::kGeneralByBob};
    for (int i = 0; i < 5; ++i) {
        ids.append(writeInGeneral(world, QStringLiteral("line %1").arg(i)));
    }
    // One of the new messages carries a file of its own; 100 carries two.
    const qint64 carrier = ids[4];
    const qint64 newFile = world.engine()
                               ->attachmentEngine()
                               ->createNewAttachment(carrier, QStringLiteral("plan.txt"), 3)
                               .attachmentId();
    ASSERT_GT(newFile, 0);
    // The order within a list counts: the answer must name the report before the draft. Messages
    // missing from the map have no files, and value() gives an empty list for them.
    const QMap<qint64, QList<qint64>> filesOf {
        {seed::kGeneralByAlice, {seed::kReport, seed::kDraft}},
        {carrier, {newFile}},
    };
    // The carrier was picked as ids[4] before this sort, when indexes 0 and 1 were the seeded
    // messages, so it is the third one written. After sorting, index 4 may be a different message.
    std::sort(ids.begin(), ids.end());
    Client *bob = world.loggedIn("bob");

    // The lower bound is exclusive, a limit of -1 means no limit and 0 means no messages. Expected
    // ids are listed oldest first and reversed before the comparison.
    struct Case
    {
        const char *name;
        qint64 greaterThanTextMessageId;
        qint32 maxTextMessagesLimit;
        QList<qint64> textMessageIds;
    };
    // A limit keeps the newest messages, not the first ones above the bound: of seven ids, limit 5
    // leaves indexes 2 to 6, and limit 2 above ids[0] leaves 5 and 6, not 1 and 2.
    const Case cases[] = {
        {"limit 0", 0, 0, {}},
        {"limit 5", 0, 5, ids.mid(2)},
        {"no limit", 0, -1, ids},
        {"the newest two above the oldest", ids[0], 2, ids.mid(5)},
        {"all above the second", ids[1], -1, ids.mid(2)},
        {"nothing above the newest", ids.last(), -1, {}},
    };
    qint32 requestId = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = awaitAnswer<LatestTextMessagesInRoomResponse>(
            bob,
            LatestTextMessagesInRoomRequest(++requestId, seed::kGeneral, c.greaterThanTextMessageId,
                                            c.maxTextMessagesLimit));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->roomId(), seed::kGeneral);
        // The newest message first, and each message's files after those
        // of the message before it.
        QList<qint64> newestFirst = c.textMessageIds;
        std::reverse(newestFirst.begin(), newestFirst.end());
        EXPECT_EQ(idsOf(response->textMessages()), newestFirst);
        QList<qint64> attachmentIds;
        for (qint64 id : newestFirst) {
            attachmentIds.append(filesOf.value(id));
        }
        EXPECT_EQ(idsOf(response->attachments()), attachmentIds);
    }
}

TEST(BulkSynchronisationRequestHandlersTest, textMessagesByIdLeaveOutOtherRoomsAndUnknownIds)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *carol = world.loggedIn("carol");
    Client *dave = world.loggedIn("dave");
    // One request mixes a pair room message, an unknown id and two public room messages. It names
    // no room, so the handler has to judge the ids one by one.
    const QVector<qint64> asked {seed::kPairByAlice, seed::kMissing, seed::kGeneralByBob,
                                 seed::kGeneralByAlice};

    struct Case
    {
        const char *name;
        Client *client;
        QList<qint64> textMessageIds;
    };
    const Case cases[] = {
        {"member of both rooms",
         alice,
         {seed::kPairByAlice, seed::kGeneralByBob, seed::kGeneralByAlice}},
        {"member of the public room only", carol, {seed::kGeneralByBob, seed::kGeneralByAlice}},
        {"member of no room", dave, {}},
    };
    qint32 requestId = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response
            = awaitAnswer<TextMessagesResponse>(c.client, TextMessagesRequest(++requestId, asked));
        // Dave, who may read none of them, still gets a response with an empty list, not an error.
        ASSERT_NE(response, nullptr);
        QList<qint64> got = idsOf(response->textMessages());
        QList<qint64> expected = c.textMessageIds;
        // The order of the answer is left open here. Sorting keeps duplicates, so a message sent
        // twice would still fail.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

TEST(BulkSynchronisationRequestHandlersTest, pipelinedRequestsGetOneAnswerEach)
{
    World world;
    Client *alice = world.loggedIn("alice");
    // Pool answers and immediate answers interleaved, none awaited before
    // the next is sent.
    const size_t mark = alice->mark();
    // The remainder picks the kind of request, so each of the four is sent five times; charts, for
    // example, get ids 4, 8, 12, 16 and 20.
    for (qint32 id = 1; id <= 20; ++id) {
        switch (id % 4) {
        case 0:
            alice->send(UsersToRoomsChartRequest(id, QByteArray()));
            break;
        case 1:
            alice->send(TextMessagePagesRequest(id, seed::kGeneral, 1));
            break;
        case 2:
            alice->send(LatestTextMessagesInRoomRequest(id, seed::kGeneral, 0, -1));
            break;
        default:
            alice->send(TextMessagesRequest(id, {seed::kGeneralByAlice}));
            break;
        }
    }
    std::map<qint32, int> answers;
    // Recounts from the mark on each poll; without clear() the same answers would add up from poll
    // to poll. The result is the number of different ids answered, so a second answer to one id
    // does not show in it.
    const auto count = [&] {
        answers.clear();
        for (const auto &message : alice->receivedSince(mark)) {
            // Messages that are not responses, such as events, give null here and are passed over.
            const auto *response = dynamic_cast<const Response *>(message.get());
            if (response && response->requestId() >= 1 && response->requestId() <= 20) {
                ++answers[response->requestId()];
            }
        }
        return answers.size();
    };
    EXPECT_TRUE(waitUntil([&] { return count() == 20; }))
        << Client::describe(alice->receivedSince(mark));
    // A late second answer would come before the fence's.
    alice->drain();
    // Called for its effect on answers, which it fills again with whatever arrived up to the
    // fence.
    count();
    for (qint32 id = 1; id <= 20; ++id) {
        // Reading a missing id inserts 0, so an unanswered request fails with 0 and one answered
        // twice with 2.
        EXPECT_EQ(answers[id], 1) << id;
    }
}

TEST(BulkSynchronisationRequestHandlersTest, answersForAConnectionThatWentLeaveNothingBehind)
{
    World world;
    Client *alice = world.loggedIn("alice");
    {
        // The pool tasks can only finish after the connection has gone.
        BlockedGlobalPool blocked;
        alice->send(UsersToRoomsChartRequest(1, QByteArray()));
        alice->send(TextMessagePagesRequest(2, seed::kGeneral, 1));
        // A fence answered means both requests are in and handled as far
        // as the main thread goes.
        const size_t mark = alice->mark();
        alice->send(PingRequest(3, 0, 0));
        // The ping is answered while all pool threads are held, so its answer does not depend on
        // the pool.
        ASSERT_NE(alice->waitFor<PingResponse>(mark), nullptr);
        alice->socket()->abort();
        // The server must have dropped the connection before the pool is released, or the answers
        // could still find it there.
        ASSERT_TRUE(waitUntil(
            [&] { return world.server()->tcpConnectionPool()->numberOfConnections() == 0; }));
        blocked.release();
    }
    // Until the tasks are done their answers may not have been queued yet, and the event
    // processing below would miss them.
    QThreadPool::globalInstance()->waitForDone();
    // The queued answers reach their handlers, which drop them and go.
    // The sanitizer's leak check at exit sees whatever stays behind.
    QCoreApplication::processEvents();
    // processEvents does not carry out deleteLater() when called outside an event loop, so these
    // deletions are delivered explicitly, for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The server goes on serving.
    Client *again = world.loggedIn("alice");
    // The chart is one of the requests held back above, so a full answer also shows that the pool
    // is working again.
    const auto chart
        = awaitAnswer<UsersToRoomsChartResponse>(again, UsersToRoomsChartRequest(4, QByteArray()));
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->chart().isNull());
}
