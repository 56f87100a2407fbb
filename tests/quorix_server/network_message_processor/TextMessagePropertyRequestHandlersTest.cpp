/*
 * Sends requests to a test server that change message properties, reactions and read times, clear
 * chat history or broadcast, and checks both the answers and what the engine holds afterwards.
 * Most requests go through logged-in clients. Where a permission rule or the decoding would stop a
 * request early, the handler is called directly instead. Tests that look for events take a mark on
 * the watching client before the request and then read what arrived since that mark. Expected
 * times are bounded by clock readings taken around the request, because the server sets them
 * itself.
 */
#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "BroadcastTextMessageRequest.h"
#include "ClearChatHistoryRequest.h"
#include "DataSyncRequiredEvent.h"
#include "DateTimeDuration.h"
#include "EngineErrorTexts.h"
#include "RequestWorld.h"
#include "SetIssueStatusRequest.h"
#include "SetIssueTypeRequest.h"
#include "SetMeetingDateTimeDurationRequest.h"
#include "SetTextMessagePriorityRequest.h"
#include "SetTextMessageTypeRequest.h"
#include "SetTextMessageUserReactionRequest.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "TextMessageBroadcastRecipients.h"
#include "TextMessageEngine.h"
#include "TextMessageUpdatedEvent.h"
#include "impl/SetIssueTypeRequestHandler.h"
#include "impl/SetMeetingDateTimeDurationRequestHandler.h"
#include "impl/SetTextMessageTypeRequestHandler.h"
#include "impl/SetTextMessageUserReactionRequestHandler.h"
#include "impl/SetTextMessagesReadTimestampsRequestHandler.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using request_world::Client;
using request_world::World;
namespace seed = engine_test::seed;

namespace {

// Lower bound for stored read times: the cases below expect a sent 12 to be raised to this value,
// while this value plus 5 is kept as sent.
constexpr qint64 kEarliestReadUtcMillis = 1658610000000;
// 1800000 ms, the length expected of a meeting when a message is merely switched to that kind and
// the request carries no duration.
constexpr qint64 kThirtyMinutesMillis = 30 * 60 * 1000;

// Whole milliseconds of the wall clock. A change made right after a call can carry the very same
// value, so the tests compare with GE and LE and not strictly.
qint64 nowUtcMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Asks the engine anew on each call, so a test has to fetch the message again after a request to
// see its effect. An id that is not stored gives a message whose isNull() is true.
TextMessage storedMessage(World &world, qint64 textMessageId)
{
    return world.engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
}

// Writes through the engine without a request, so neither a permission rule nor a request handler
// takes part. The room's members can still get an update event for it, which is why a test that
// waits for such events drains the client first.
void store(World &world, const TextMessage &textMessage)
{
    world.engine()->textMessageEngine()->updateTextMessage(textMessage);
}

// The reference lives no longer than the message passed in. A call on a temporary, as in
// readTimestampsOf(storedMessage(...)), has to be used up within the same expression.
const TextMessageReadTimestamps &readTimestampsOf(const TextMessage &textMessage)
{
    return textMessage.properties().textMessageReadTimestamps();
}

// Message 100 read by its room, an issue assigned to bob and carol with a
// meeting time and a reaction, so that every change shows what it keeps.
void prepareMessage(World &world)
{
    TextMessage textMessage = storedMessage(world, seed::kGeneralByAlice);
    // A reference, so the setters below work on textMessage itself; nothing reaches the engine
    // before store().
    TextMessageProperties &properties = textMessage.properties();
    for (const qint64 userId : {seed::kAlice, seed::kBob, seed::kCarol}) {
        // Every reader gets a different time far in the past, so a time renewed by a handler is
        // easy to tell from a prepared one.
        properties.textMessageReadTimestamps().insert(userId, 5000 + userId);
    }
    properties.setIssueAssignees({seed::kBob, seed::kCarol});
    // Type and status differ from what the cases set later, FeatureRequest and Done; with equal
    // values a request without effect would pass.
    properties.setIssueType(IssueType::Bug);
    properties.setIssueStatus(IssueStatus::InProgress);
    // Matches neither half of what the meeting case expects, a start no earlier than the request
    // and a length of 1800000 ms, so that case can't pass on leftovers.
    properties.setDateTimeDuration(DateTimeDuration(7000, 8000));
    properties.textMessageUserReactions().setUserReaction(seed::kCarol, QStringLiteral("x"));
    store(world, textMessage);
}

// Runs one handler without a client or a network round trip, so the permission rules in front of
// it do not apply. The last argument of init() is null: there is no connection behind the call.
// handle() returns a raw pointer that the caller has to free, hence the unique_ptr.
template<typename Handler, typename Request>
std::unique_ptr<Response> handleAlone(World &world, qint64 userId, const Request &request)
{
    Handler handler(request);
    handler.init(userId, QByteArray("session"), world.server(), nullptr);
    return std::unique_ptr<Response>(handler.handle());
}

} // namespace

TEST(TextMessagePropertyRequestHandlersTest, ChangesLeaveTheChangerAsOnlyReader)
{
    struct Case
    {
        const char *name;
        // Held through the base class, so one table can carry requests of different types and the
        // loop can send them all alike.
        std::shared_ptr<NetworkMessage> request;
        // Checks the stored message against the prepared one.
        std::function<void(const TextMessage &changed, const TextMessage &old, qint64 before)>
            check;
    };
    // Shared by the cases that should touch neither the kind nor the assignees. The switch to an
    // issue can't use it, since it changes both.
    const auto keepsKind = [](const TextMessage &changed, const TextMessage &old) {
        EXPECT_EQ(changed.textMessageType(), old.textMessageType());
        EXPECT_EQ(changed.properties().issueAssignees(), old.properties().issueAssignees());
    };
    // The checks capture keepsKind by reference, so the table must not outlive this function. The
    // order counts as well: prepareMessage() resets neither kind nor priority, so the last three
    // cases go from Issue to Meeting to Regular, each starting from the kind the one before left
    // behind.
    const Case cases[] = {
        {"meeting time",
         std::make_shared<SetMeetingDateTimeDurationRequest>(
             1, seed::kGeneralByAlice, DateTimeDuration(1700000000000, 60000)),
         [&](const TextMessage &changed, const TextMessage &old, qint64) {
             EXPECT_EQ(changed.properties().dateTimeDuration(),
                       DateTimeDuration(1700000000000, 60000));
             keepsKind(changed, old);
         }},
        {"issue type",
         std::make_shared<SetIssueTypeRequest>(2, seed::kGeneralByAlice, IssueType::FeatureRequest),
         [&](const TextMessage &changed, const TextMessage &old, qint64) {
             EXPECT_EQ(changed.properties().issueType(), IssueType::FeatureRequest);
             EXPECT_EQ(changed.properties().issueStatus(), old.properties().issueStatus());
             keepsKind(changed, old);
         }},
        {"issue status",
         std::make_shared<SetIssueStatusRequest>(3, seed::kGeneralByAlice, IssueStatus::Done),
         [&](const TextMessage &changed, const TextMessage &old, qint64) {
             EXPECT_EQ(changed.properties().issueStatus(), IssueStatus::Done);
             EXPECT_EQ(changed.properties().issueType(), old.properties().issueType());
         }},
        {"priority",
         std::make_shared<SetTextMessagePriorityRequest>(4, seed::kGeneralByAlice,
                                                         TextMessagePriority::High),
         [&](const TextMessage &changed, const TextMessage &old, qint64) {
             EXPECT_EQ(changed.properties().priority(), TextMessagePriority::High);
             keepsKind(changed, old);
         }},
        {"kind issue: the requester alone is assigned",
         std::make_shared<SetTextMessageTypeRequest>(5, seed::kGeneralByAlice,
                                                     TextMessageType::Issue),
         [&](const TextMessage &changed, const TextMessage &old, qint64) {
             EXPECT_EQ(changed.textMessageType(), TextMessageType::Issue);
             // The prepared assignees bob and carol give way to alice, who sent the request, while
             // type and status stay at Bug and InProgress.
             EXPECT_EQ(changed.properties().issueAssignees(), QList<qint64>({seed::kAlice}));
             EXPECT_EQ(changed.properties().issueType(), old.properties().issueType());
             EXPECT_EQ(changed.properties().issueStatus(), old.properties().issueStatus());
             EXPECT_EQ(changed.properties().dateTimeDuration(),
                       old.properties().dateTimeDuration());
         }},
        {"kind meeting: now for thirty minutes",
         std::make_shared<SetTextMessageTypeRequest>(6, seed::kGeneralByAlice,
                                                     TextMessageType::Meeting),
         [&](const TextMessage &changed, const TextMessage &old, qint64 before) {
             EXPECT_EQ(changed.textMessageType(), TextMessageType::Meeting);
             const DateTimeDuration &meeting = changed.properties().dateTimeDuration();
             EXPECT_FALSE(meeting.isNull());
             // The start is the server's own clock reading, so it can only be bounded: not before
             // the request and not after this check. The prepared 7000 would fail the lower bound.
             EXPECT_GE(meeting.dateTimeUtcMillis(), before);
             EXPECT_LE(meeting.dateTimeUtcMillis(), nowUtcMillis());
             EXPECT_EQ(meeting.durationMillis(), kThirtyMinutesMillis);
             EXPECT_EQ(changed.properties().issueAssignees(), old.properties().issueAssignees());
         }},
        {"kind regular: nothing more",
         std::make_shared<SetTextMessageTypeRequest>(7, seed::kGeneralByAlice,
                                                     TextMessageType::Regular),
         [&](const TextMessage &changed, const TextMessage &old, qint64) {
             EXPECT_EQ(changed.textMessageType(), TextMessageType::Regular);
             EXPECT_EQ(changed.properties().issueAssignees(), old.properties().issueAssignees());
             EXPECT_EQ(changed.properties().dateTimeDuration(),
                       old.properties().dateTimeDuration());
         }},
    };
    // One server serves all cases, so changes add up; preparing the message at the start of each
    // round restores the readers, assignees, issue fields and meeting time.
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prepareMessage(world);
        // Taken after the preparation, so the checks compare with the state the request really
        // met, including a kind or priority left by an earlier case.
        const TextMessage old = storedMessage(world, seed::kGeneralByAlice);
        // The preparation itself can send bob an update event. Without this drain before the mark,
        // waitFor() below could pick up that event instead of the one the request causes.
        bob->drain();
        const size_t bobMark = bob->mark();
        const qint64 before = nowUtcMillis();

        const request_world::Messages answers = alice->exchange(*c.request);
        // Has to stop here on an empty list, because back() on it would be undefined.
        ASSERT_FALSE(answers.empty());
        const auto *response = dynamic_cast<const Response *>(answers.back().get());
        ASSERT_NE(response, nullptr) << Client::describe(answers);
        // Checks all pairs with one line: a response type is numbered one above its request type.
        EXPECT_EQ(response->type().toInt16(), c.request->type().toInt16() + 1);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError)
            << response->error().errorText().toStdString();

        const TextMessage changed = storedMessage(world, seed::kGeneralByAlice);
        c.check(changed, old, before);
        // From alice, bob and carol down to alice: for the others the changed message counts as
        // unread again. Her own time is renewed too, from 5000 plus her id to the moment of the
        // change.
        EXPECT_EQ(readTimestampsOf(changed).userIds(), QList<qint64>({seed::kAlice}));
        EXPECT_GE(readTimestampsOf(changed).readUtcMillis(seed::kAlice), before);
        EXPECT_GE(changed.lastModifiedUtcMillis(), before);
        EXPECT_EQ(changed.properties().textMessageUserReactions(),
                  old.properties().textMessageUserReactions());
        EXPECT_EQ(changed.text(), old.text());

        const auto updated = bob->waitFor<TextMessageUpdatedEvent>(bobMark);
        ASSERT_NE(updated, nullptr);
        // Comparing the whole text form shows that the event carries the message as finally
        // stored, with the reset readers and the new modification time.
        EXPECT_EQ(updated->textMessage().toString(), changed.toString());
    }
}

TEST(TextMessagePropertyRequestHandlersTest, PropertyChangesOfAMissingMessageChangeNothing)
{
    // The rules refuse a missing message first; the handlers answer alike
    // should it go in between, with the text these clients know.
    World world;
    // Three of the handlers answer with this literal and the reaction handler with
    // textMessageNotFoundText(), so the two texts are not interchangeable. The 999 has to agree
    // with seed::kMissing.
    const QString withoutFullStop = QStringLiteral("TextMessage not found by textMessageId=999");
    struct Case
    {
        const char *name;
        // Filled while the table is being built: all four handlers have already run, on the same
        // world, before the loop looks at the first answer.
        std::unique_ptr<Response> answer;
        QString expected;
    };
    const Case cases[] = {
        {"issue type",
         handleAlone<SetIssueTypeRequestHandler>(
             world, seed::kAlice, SetIssueTypeRequest(1, seed::kMissing, IssueType::Bug)),
         withoutFullStop},
        {"meeting time",
         handleAlone<SetMeetingDateTimeDurationRequestHandler>(
             world, seed::kAlice,
             SetMeetingDateTimeDurationRequest(2, seed::kMissing, DateTimeDuration(1, 2))),
         withoutFullStop},
        {"kind",
         handleAlone<SetTextMessageTypeRequestHandler>(
             world, seed::kAlice,
             SetTextMessageTypeRequest(3, seed::kMissing, TextMessageType::Issue)),
         withoutFullStop},
        {"reaction",
         handleAlone<SetTextMessageUserReactionRequestHandler>(
             world, seed::kBob,
             SetTextMessageUserReactionRequest(4, seed::kMissing, QStringLiteral("+1"))),
         textMessageNotFoundText(seed::kMissing)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.answer, nullptr);
        EXPECT_EQ(c.answer->error().errorCode(), ResponseErrorCode::CommonError);
        EXPECT_EQ(c.answer->error().errorText(), c.expected);
    }
    // An update of an unknown id must not end up creating a message under that id.
    EXPECT_TRUE(storedMessage(world, seed::kMissing).isNull());
}

TEST(TextMessagePropertyRequestHandlersTest, ReactionsKeepTheReadersOfTheMessage)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    prepareMessage(world);
    // Taken once, before the loop: the readers must still equal this state after all four
    // reactions, not just after the first.
    const TextMessage prepared = storedMessage(world, seed::kGeneralByAlice);

    struct Case
    {
        const char *name;
        QString text;
        // The reaction text bob has afterwards; null for none.
        QString expected;
    };
    // The cases build on one another and can't be reordered. Bob goes from no reaction to "+1",
    // then to "heart"; sending "heart" again removes it, and the empty text then finds nothing
    // left to remove and is still answered without error.
    const Case cases[] = {
        {"react", QStringLiteral("+1"), QStringLiteral("+1")},
        {"move to another text", QStringLiteral("heart"), QStringLiteral("heart")},
        {"same text again takes it back", QStringLiteral("heart"), QString()},
        {"empty text takes it back", QString(), QString()},
    };
    qint32 requestId = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        alice->drain();
        const size_t aliceMark = alice->mark();
        const qint64 before = nowUtcMillis();
        const auto response = bob->request<SetTextMessageUserReactionResponse>(
            SetTextMessageUserReactionRequest(requestId++, seed::kGeneralByAlice, c.text));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);

        const TextMessage changed = storedMessage(world, seed::kGeneralByAlice);
        // The contrast to the property changes above: a reaction leaves alice, bob and carol as
        // readers with their old times, although the modification time moves on.
        EXPECT_EQ(readTimestampsOf(changed), readTimestampsOf(prepared));
        EXPECT_GE(changed.lastModifiedUtcMillis(), before);
        // Stays null when no group holds a reaction of bob's, which is the result the two
        // take-back cases expect.
        QString bobsReaction;
        QString carolsReaction;
        for (const TextMessageUserReactionGroup &group :
             changed.properties().textMessageUserReactions()) {
            for (const TextMessageUserReaction &reaction : group) {
                if (reaction.userId() == seed::kBob) {
                    bobsReaction = reaction.reactionText();
                } else if (reaction.userId() == seed::kCarol) {
                    carolsReaction = reaction.reactionText();
                }
            }
        }
        EXPECT_EQ(bobsReaction, c.expected);
        // Carol's reaction from the preparation must survive whatever bob does with his own.
        EXPECT_EQ(carolsReaction, QStringLiteral("x"));
        // Holds for the last case too: an empty text that removes nothing still brings the room an
        // update event.
        EXPECT_NE(alice->waitFor<TextMessageUpdatedEvent>(aliceMark), nullptr);
    }
}

TEST(TextMessagePropertyRequestHandlersTest, ReadTimestampsAreKeptWithinTheirRange)
{
    World world;
    Client *bob = world.loggedIn("bob");
    struct Case
    {
        const char *name;
        QVector<qint64> ids;
        // Pairs with ids by position; an empty list stands for "now" for all ids.
        QVector<qint64> times;
        // Bob's read time of each id afterwards: -1 for "now", 0 for unread.
        QMap<qint64, qint64> expected;
    };
    // All cases run on one server, and the latest request wins even when it moves a time back. For
    // alice's message bob's time goes from now to the earliest plus 5, to now again, to the
    // earliest and at last to the earliest plus 2. The future value lies a day ahead (86400000
    // ms), so it is still in the future when its turn comes.
    const Case cases[] = {
        {"no times: now",
         {seed::kGeneralByAlice, seed::kPairByAlice},
         {},
         {{seed::kGeneralByAlice, -1}, {seed::kPairByAlice, -1}}},
        {"given time",
         {seed::kGeneralByAlice},
         {kEarliestReadUtcMillis + 5},
         {{seed::kGeneralByAlice, kEarliestReadUtcMillis + 5}}},
        {"future becomes now",
         {seed::kGeneralByAlice},
         {nowUtcMillis() + 86400000},
         {{seed::kGeneralByAlice, -1}}},
        {"too early becomes the earliest",
         {seed::kGeneralByAlice},
         {12},
         {{seed::kGeneralByAlice, kEarliestReadUtcMillis}}},
        {"repeated id keeps the last pair",
         {seed::kGeneralByAlice, seed::kGeneralByAlice},
         {kEarliestReadUtcMillis + 1, kEarliestReadUtcMillis + 2},
         {{seed::kGeneralByAlice, kEarliestReadUtcMillis + 2}}},
    };
    qint32 requestId = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = nowUtcMillis();
        const auto response = bob->request<SetTextMessagesReadTimestampsResponse>(
            SetTextMessagesReadTimestampsRequest(requestId++, c.ids, c.times));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            // The second argument is the fallback for a user without a read time, so an unmarked
            // message gives 0 and fails both branches below.
            const qint64 stored
                = readTimestampsOf(storedMessage(world, it.key())).readUtcMillis(seed::kBob, 0);
            if (it.value() == -1) {
                EXPECT_GE(stored, before) << it.key();
                EXPECT_LE(stored, nowUtcMillis()) << it.key();
            } else {
                EXPECT_EQ(stored, it.value()) << it.key();
            }
        }
    }

    // A reader outside the room is the engine's to refuse; the answer is
    // the same.
    Client *dave = world.loggedIn("dave");
    // Dave logs in but is not in the room. The request succeeds from his point of view, so the
    // answer alone can't tell whether a time was stored; the check on the readers does that.
    const auto outsider = dave->request<SetTextMessagesReadTimestampsResponse>(
        SetTextMessagesReadTimestampsRequest(40, {seed::kGeneralByAlice}, {}));
    ASSERT_NE(outsider, nullptr);
    EXPECT_EQ(outsider->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_FALSE(
        readTimestampsOf(storedMessage(world, seed::kGeneralByAlice)).contains(seed::kDave));

    // Lists of different lengths never decode; built in the server they
    // still change nothing.
    const TextMessage before = storedMessage(world, seed::kGeneralByAlice);
    const auto mismatched = handleAlone<SetTextMessagesReadTimestampsRequestHandler>(
        world, seed::kBob,
        SetTextMessagesReadTimestampsRequest(41, {seed::kGeneralByAlice, seed::kGeneralByBob},
                                             {kEarliestReadUtcMillis}));
    ASSERT_NE(mismatched, nullptr);
    EXPECT_EQ(mismatched->error().errorCode(), ResponseErrorCode::NoError);
    // Bob's time here is still the earliest plus 2 from the last case. Had the handler paired the
    // first id with the single time, it would now be the plain earliest value and the comparison
    // would fail.
    EXPECT_EQ(storedMessage(world, seed::kGeneralByAlice), before);
}

// A time in the future stands for the moment the request arrived: one
// instant for the whole batch, however long the storage takes to mark it.
TEST(TextMessagePropertyRequestHandlersTest, FutureReadTimesBecomeTheOneInstantTheRequestArrived)
{
    World world;
    Client *bob = world.loggedIn("bob");
    // Past the seeded messages, which the engine's counter does not know.
    while (world.engine()->textMessageEngine()->nextTextMessageId() < seed::kPairByAlice) { }
    QVector<qint64> ids;
    // With just a few messages the whole batch could be marked within one millisecond, and a clock
    // read per message would go unnoticed. Three hundred make it likely that such readings differ.
    for (int i = 0; i < 300; ++i) {
        const qint64 id = world.engine()->textMessageEngine()->createNewTextMessage(
            seed::kAlice, seed::kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
            QStringLiteral("line %1").arg(i), TextMessageProperties());
        ASSERT_GT(id, 0);
        ids.append(id);
    }
    const qint64 before = nowUtcMillis();
    // One equal time per id, a day ahead of the clock; the list must be as long as ids, or the
    // request would not decode.
    const QVector<qint64> future(ids.size(), before + 86400000);
    const auto response = bob->request<SetTextMessagesReadTimestampsResponse>(
        SetTextMessagesReadTimestampsRequest(50, ids, future));
    ASSERT_NE(response, nullptr);
    const qint64 after = nowUtcMillis();

    // Equal times collapse in the set, so one element means one instant for the batch. A message
    // left unmarked would add a 0, and if all were unmarked the lower bound below would fail.
    QSet<qint64> stored;
    for (const qint64 id : ids) {
        stored.insert(readTimestampsOf(storedMessage(world, id)).readUtcMillis(seed::kBob, 0));
    }
    // Also guards the dereferencing of cbegin() below, which needs an element.
    ASSERT_EQ(stored.size(), 1) << "the batch was marked at several instants";
    EXPECT_GE(*stored.cbegin(), before);
    EXPECT_LE(*stored.cbegin(), after);
}

TEST(TextMessagePropertyRequestHandlersTest, HistoryIsClearedOnlyAfterTheAnswer)
{
    struct Case
    {
        const char *name;
        ClearChatHistoryRequest request;
        QList<qint64> cleared;
        QList<qint64> kept;
    };
    // The seeded messages of room 10 were created at 3100 and 3101.
    const Case cases[] = {
        {"creation-time range",
         ClearChatHistoryRequest(1, seed::kGeneral, TimeRange(3000, 3101)),
         {seed::kGeneralByAlice},
         {seed::kGeneralByBob, seed::kPairByAlice}},
        {"minimum age",
         ClearChatHistoryRequest(2, seed::kGeneral, qint64(60000)),
         {seed::kGeneralByAlice, seed::kGeneralByBob},
         {seed::kPairByAlice}},
    };
    // The end of the range is exclusive: with 3000 to 3101 the message of 3100 goes and the one of
    // 3101 stays. The minimum age of 60000 ms takes both, since they are long past. The pair
    // message lies in another room and stays in either case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new server per case, since clearing removes seeded messages that the next case needs.
        World world;
        Client *alice = world.loggedIn("alice");
        Client *bob = world.loggedIn("bob");
        const size_t bobMark = bob->mark();
        // Started before the request is sent, so the measured time covers the round trip as well
        // as the delay before the deletion.
        QElapsedTimer sinceRequest;
        sinceRequest.start();

        const auto response = alice->request<ClearChatHistoryResponse>(c.request);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        // The answer is out before anything is deleted.
        for (const qint64 id : c.cleared) {
            EXPECT_FALSE(storedMessage(world, id).isNull()) << id;
        }

        // Waits for the first id alone; the loop below then expects the others to be gone already,
        // so the messages of one clearing have to vanish together.
        ASSERT_TRUE(waitUntil([&] { return storedMessage(world, c.cleared.front()).isNull(); }));
        // The deletion has to come at least 100 ms after the request was sent; that gap is what
        // lets the check above still find the messages.
        EXPECT_GE(sinceRequest.elapsed(), 100);
        for (const qint64 id : c.cleared) {
            EXPECT_TRUE(storedMessage(world, id).isNull()) << id;
        }
        for (const qint64 id : c.kept) {
            EXPECT_FALSE(storedMessage(world, id).isNull()) << id;
        }
        // The room's members synchronise again.
        EXPECT_NE(bob->waitFor<DataSyncRequiredEvent>(bobMark), nullptr);
    }
}

// The administrator names bob directly and also a room he belongs to, so either way of addressing
// would reach him. The request is still answered with NoError, while no message is stored and
// nothing is sent.
TEST(TextMessagePropertyRequestHandlersTest, BroadcastIsAnsweredWithoutEffect)
{
    World world;
    Client *root = world.loggedIn(request_world::kAdminName);
    Client *bob = world.loggedIn("bob");
    const qint64 countBefore = world.engine()->textMessageEngine()->textMessageCount();
    const size_t bobMark = bob->mark();
    const auto response = root->request<BroadcastTextMessageResponse>(BroadcastTextMessageRequest(
        50, TextMessageBroadcastRecipients({seed::kBob}, true, {seed::kGeneral}, true),
        TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("to all"),
        QByteArray()));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(world.engine()->textMessageEngine()->textMessageCount(), countBefore);
    // Takes in whatever is still on its way. Without it, an empty list might merely mean that an
    // event had not been read yet.
    bob->drain();
    EXPECT_TRUE(bob->receivedSince(bobMark).empty())
        << Client::describe(bob->receivedSince(bobMark));
}
