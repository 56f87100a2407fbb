/*
 * Checks how the server creates, edits, deletes and summarises text messages, assigns issues and
 * passes on nudges. Clients send real requests to a seeded test server, then the stored message is
 * read back from the engine and, where the room should be told, another member's events are
 * examined. Handlers are also called directly to see how they answer when a room or message has
 * gone or the user is no member, which the permission rules would otherwise refuse first. Each
 * test builds its own server, but the cases within a test share it, so counts, marks and prepared
 * readers are renewed where an earlier case would disturb them.
 */
#include <QDateTime>

#include <gtest/gtest.h>
#include <memory>

#include "CreateTextMessageRequest.h"
#include "CreateTextMessageResponse.h"
#include "DeleteTextMessageRequest.h"
#include "EngineErrorTexts.h"
#include "NudgeEvent.h"
#include "RequestWorld.h"
#include "SendNudgeRequest.h"
#include "SetIssueAssigneesRequest.h"
#include "SetTextMessageUserReactionRequest.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageDeletedEvent.h"
#include "TextMessageEngine.h"
#include "TextMessageIdToLastModifiedRequest.h"
#include "TextMessageIdToLastModifiedResponse.h"
#include "TextMessageSummaryChecksumsRequest.h"
#include "TextMessageSummaryChecksumsResponse.h"
#include "TextMessageUpdatedEvent.h"
#include "TextMessageUserReaction.h"
#include "TextMessageUserReactions.h"
#include "UpdateTextMessageRequest.h"
#include "UpdateTextMessageResponse.h"
#include "impl/CreateTextMessageRequestHandler.h"
#include "impl/DeleteTextMessageRequestHandler.h"
#include "impl/TextMessageIdToLastModifiedRequestHandler.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using request_world::Client;
using request_world::World;
namespace seed = engine_test::seed;

namespace {

// Fetches the current state on each call. A missing or deleted id shows as a message whose
// isNull() is true, which the deletion test relies on.
TextMessage storedMessage(World &world, qint64 textMessageId)
{
    return world.engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
}

// Gives a message readers beside its author, as if the room had read it.
void markReadByEveryone(World &world, qint64 textMessageId)
{
    TextMessage textMessage = storedMessage(world, textMessageId);
    for (const qint64 userId : {seed::kAlice, seed::kBob, seed::kCarol}) {
        textMessage.properties().textMessageReadTimestamps().insert(userId, 5000 + userId);
    }
    // This goes through the engine as a real update, so connected members can get an event for it;
    // a test that waits for update events has to drain them before it sets its mark.
    world.engine()->textMessageEngine()->updateTextMessage(textMessage);
}

// Runs a handler the way the processor does, on a connection that has gone;
// for what the permission rule keeps from ever reaching it.
template<typename Handler, typename Request>
std::unique_ptr<Response> handleAlone(World &world, qint64 userId, const Request &request)
{
    Handler handler(request);
    handler.init(userId, QByteArray("session"), world.server(), nullptr);
    return std::unique_ptr<Response>(handler.handle());
}

// Relies on the conversion from the protocol's map type to QMap, so that the results can be
// compared directly with QMap values.
QMap<qint64, qint64> asMap(const EntityIdToLastModifiedMap &map)
{
    return map;
}

qint64 nowUtcMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Reactions, the edit time and readers are the server's: a member who sends
// them with a new message plants nothing in other users' names, and what an
// author writes stays as written.
TEST(TextMessageRequestHandlersTest, CreatedMessageTakesOnlyWhatItsAuthorWrites)
{
    World world;
    Client *carol = world.loggedIn("carol");
    Client *bob = world.loggedIn("bob");
    constexpr qint64 kYear2100 = 4102444800000;
    TextMessageUserReactions planted;
    // Two planted votes, one in bob's name and one in the administrator's, although carol is the
    // sender. Either of them surviving would make the list checked below non-empty.
    planted.addUserReaction(TextMessageUserReaction(QStringLiteral("+1"), seed::kBob, 7000));
    planted.addUserReaction(
        TextMessageUserReaction(QStringLiteral("+1"), request_world::kAdmin, 7000));
    TextMessageProperties sent;
    sent.setTextMessageUserReactions(planted);
    // The stored value is expected to be 0, as for a message that was never edited, and not this
    // far-off time.
    sent.setLastEditedUtcMillis(kYear2100);
    sent.textMessageReadTimestamps().insert(seed::kBob, 8000);
    // From here on come fields that are the author's to set; unlike the ones above they must
    // arrive unchanged.
    sent.setPriority(TextMessagePriority::High);
    sent.setIssueAssignees({seed::kBob});
    sent.setRepliedToTextMessageId(seed::kGeneralByBob);

    // The properties travel as bytes, so the server has to decode them and pick out what it
    // accepts.
    const auto created = carol->request<CreateTextMessageResponse>(CreateTextMessageRequest(
        1, seed::kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("vote"), sent.toByteArray()));
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(created->error().errorCode(), ResponseErrorCode::NoError);
    const qint64 textMessageId = created->createdTextMessageId();
    // Copied by value, because the message it comes from is a temporary.
    const TextMessageProperties stored = storedMessage(world, textMessageId).properties();
    EXPECT_TRUE(stored.textMessageUserReactions().isEmpty());
    EXPECT_EQ(stored.lastEditedUtcMillis(), 0);
    // Carol is entered as a reader by writing the message, while bob's claimed read time is
    // dropped.
    EXPECT_EQ(stored.textMessageReadTimestamps().userIds(), QList<qint64> {seed::kCarol});
    EXPECT_EQ(stored.priority(), TextMessagePriority::High);
    EXPECT_EQ(stored.issueAssignees(), QList<qint64> {seed::kBob});
    EXPECT_EQ(stored.repliedToTextMessageId(), seed::kGeneralByBob);

    // Bob's first "+1" is his own reaction, not the take-back of a planted
    // one.
    const auto reacted = bob->request<SetTextMessageUserReactionResponse>(
        SetTextMessageUserReactionRequest(2, textMessageId, QStringLiteral("+1")));
    ASSERT_NE(reacted, nullptr);
    EXPECT_EQ(reacted->error().errorCode(), ResponseErrorCode::NoError);
    // Sending a text the user already has takes the reaction back. Had bob's planted "+1" been
    // stored, his real one would have removed it and left the administrator's alone; one group
    // with one reaction of his rules that out.
    const TextMessageUserReactions reactions
        = storedMessage(world, textMessageId).properties().textMessageUserReactions();
    ASSERT_EQ(reactions.size(), 1);
    ASSERT_EQ(reactions.first().size(), 1);
    EXPECT_EQ(reactions.first().first().userId(), seed::kBob);
    EXPECT_EQ(reactions.first().first().reactionText(), QStringLiteral("+1"));
}

TEST(TextMessageRequestHandlersTest, CreatedMessagesReachTheRoomAndRefusalsAnswerAnError)
{
    struct Case
    {
        const char *name;
        qint64 roomId;
        // 0 stands for a top-level message, any other value for the message whose discussion is
        // joined.
        qint64 parentTextMessageId;
        bool stored;
        // Left empty for accepted messages, where it is not looked at.
        QString errorText;
    };
    // A parent has to exist and to lie in the same room as the reply. Both violations get the same
    // general text, so the client can't tell them apart by the answer.
    const Case cases[] = {
        {"top-level message", seed::kGeneral, 0, true, {}},
        {"reply in a discussion", seed::kGeneral, seed::kGeneralByBob, true, {}},
        {"reply to a message that is not there", seed::kGeneral, seed::kMissing, false,
         QStringLiteral("Cannot create text message in database.")},
        {"reply to a message of another room", seed::kGeneral, seed::kPairByAlice, false,
         QStringLiteral("Cannot create text message in database.")},
    };
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    // Borrowed from the world, which has to outlive its use.
    TextMessageEngine *engine = world.engine()->textMessageEngine();
    qint32 requestId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the client claims about readers, only the author has read
        // a new message.
        TextMessageProperties properties;
        properties.setPriority(TextMessagePriority::High);
        properties.textMessageReadTimestamps().insert(seed::kBob, 1);
        // Read anew in each round, because the accepted cases before it have already raised the
        // count.
        const qint64 countBefore = engine->textMessageCount();
        const size_t bobMark = bob->mark();
        const qint64 before = nowUtcMillis();

        const auto response = alice->request<CreateTextMessageResponse>(CreateTextMessageRequest(
            requestId++, c.roomId, c.parentTextMessageId, TextMessageType::Regular,
            TextMarkupType::TextPlain, QString::fromLatin1(c.name), properties.toByteArray()));
        ASSERT_NE(response, nullptr);

        if (!c.stored) {
            EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::CommonError);
            EXPECT_EQ(response->error().errorText(), c.errorText);
            EXPECT_EQ(engine->textMessageCount(), countBefore);
            // Bob is in the room and would be sent an event for a stored message. Draining first
            // makes sure that an empty list means nothing was sent, not that it is still on its
            // way.
            bob->drain();
            EXPECT_EQ(bob->receivedSince(bobMark).size(), 0u)
                << Client::describe(bob->receivedSince(bobMark));
            continue;
        }
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        // The server assigns the id, so the answer is the one place to learn under which id to
        // look up the message and its event.
        const qint64 id = response->createdTextMessageId();
        const TextMessage stored = storedMessage(world, id);
        ASSERT_FALSE(stored.isNull());
        EXPECT_EQ(stored.userId(), seed::kAlice);
        EXPECT_EQ(stored.roomId(), c.roomId);
        EXPECT_EQ(stored.parentTextMessageId(), c.parentTextMessageId);
        // The case name doubles as the message text, which ties the stored message and the event
        // to their case.
        EXPECT_EQ(stored.text(), QString::fromLatin1(c.name));
        EXPECT_EQ(stored.properties().priority(), TextMessagePriority::High);
        EXPECT_EQ(stored.properties().textMessageReadTimestamps().userIds(),
                  QList<qint64>({seed::kAlice}));
        EXPECT_GE(stored.createdUtcMillis(), before);

        // Filters by id, so an event about some other message can't satisfy the wait. The id is
        // captured by value.
        const auto created = bob->waitFor<TextMessageCreatedEvent>(
            bobMark, [id](const TextMessageCreatedEvent &e) {
                return e.textMessage().textMessageId() == id;
            });
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->textMessage().text(), QString::fromLatin1(c.name));
    }
}

TEST(TextMessageRequestHandlersTest, CreateAnswersRoomNotFoundWhenTheRoomIsGone)
{
    // The rule refuses a missing room before the handler; should the room go
    // in between, the client still learns why nothing was stored.
    World world;
    const qint64 countBefore = world.engine()->textMessageEngine()->textMessageCount();
    const auto response = handleAlone<CreateTextMessageRequestHandler>(
        world, seed::kAlice,
        CreateTextMessageRequest(7, seed::kMissing, 0, TextMessageType::Regular,
                                 TextMarkupType::TextPlain, QStringLiteral("hello"), QByteArray()));
    ASSERT_NE(response, nullptr);
    // A direct call gives back the base class, so type and request id are checked by hand here.
    EXPECT_EQ(response->type(), NetworkMessageType::CreateTextMessageResponse);
    EXPECT_EQ(response->requestId(), 7);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::CommonError);
    // The missing room gets its own text, unlike a bad parent, which gets the general "Cannot
    // create text message in database."
    EXPECT_EQ(response->error().errorText(), roomNotFoundText(seed::kMissing));
    EXPECT_EQ(world.engine()->textMessageEngine()->textMessageCount(), countBefore);
}

// Messages are listed in pages under one frame: one that could fill a page
// alone is refused when written and when edited, and nothing is stored.
TEST(TextMessageRequestHandlersTest, OverlongTextsAreRefused)
{
    World world;
    Client *alice = world.loggedIn("alice");
    const qint64 countBefore = world.engine()->textMessageEngine()->textMessageCount();
    const QString before = storedMessage(world, seed::kGeneralByAlice).text();
    // Compared as a whole below, so the error code has to match as well as the text.
    const ResponseError refused(QStringLiteral("Text message is too long."));
    struct Case
    {
        const char *name;
        QString text;
        QByteArray properties;
    };
    // Each case breaks one limit and keeps the other part short, so the refusal can be put down to
    // that part. The text is one character over the 1000000 that are still accepted at the end of
    // this test.
    const Case cases[] = {
        {"text", QString(1000001, QLatin1Char('t')), QByteArray()},
        {"properties", QStringLiteral("hi"), QByteArray(65537, 'p')},
    };
    qint32 requestId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto created = alice->request<CreateTextMessageResponse>(
            CreateTextMessageRequest(requestId++, seed::kGeneral, 0, TextMessageType::Regular,
                                     TextMarkupType::TextPlain, c.text, c.properties));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->error(), refused);
        // An edit has to meet the same limits as a new message, otherwise a short message could be
        // grown past them afterwards.
        const auto updated = alice->request<UpdateTextMessageResponse>(
            UpdateTextMessageRequest(requestId++, seed::kGeneralByAlice, TextMessageType::Regular,
                                     TextMarkupType::TextPlain, c.text, c.properties));
        ASSERT_NE(updated, nullptr);
        EXPECT_EQ(updated->error(), refused);
    }
    // One check after the loop covers both refused creations, and the next line covers both
    // refused edits.
    EXPECT_EQ(world.engine()->textMessageEngine()->textMessageCount(), countBefore);
    EXPECT_EQ(storedMessage(world, seed::kGeneralByAlice).text(), before);
    // The longest text is stored.
    const auto longest = alice->request<CreateTextMessageResponse>(CreateTextMessageRequest(
        requestId++, seed::kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QString(1000000, QLatin1Char('t')), QByteArray()));
    ASSERT_NE(longest, nullptr);
    // A default ResponseError stands for success.
    EXPECT_EQ(longest->error(), ResponseError());
}

TEST(TextMessageRequestHandlersTest, EditLeavesTheEditorAsOnlyReaderAndKeepsReactions)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    markReadByEveryone(world, seed::kGeneralByAlice);
    {
        TextMessage textMessage = storedMessage(world, seed::kGeneralByAlice);
        textMessage.properties().textMessageUserReactions().setUserReaction(seed::kBob,
                                                                            QStringLiteral("+1"));
        // Assignee and priority differ from what both cases expect afterwards, so an edit that
        // kept the old values would be noticed.
        textMessage.properties().setIssueAssignees({seed::kCarol});
        textMessage.properties().setPriority(TextMessagePriority::High);
        world.engine()->textMessageEngine()->updateTextMessage(textMessage);
    }
    // Taken before the loop and used by both cases: creation time and reactions have to survive
    // the second edit as well as the first.
    const TextMessage old = storedMessage(world, seed::kGeneralByAlice);

    struct Case
    {
        const char *name;
        QByteArray properties;
        TextMessagePriority priority;
        QList<qint64> assignees;
        qint64 repliedToTextMessageId;
    };
    TextMessageProperties edited;
    edited.setPriority(TextMessagePriority::Low);
    // Bob is listed twice on purpose: the list is expected back with its order and repetition, not
    // reduced to a set.
    edited.setIssueAssignees({seed::kBob, seed::kBob, seed::kAlice});
    edited.setRepliedToTextMessageId(seed::kGeneralByBob);
    // Fields the client does not edit: ignored.
    edited.textMessageReadTimestamps().insert(seed::kCarol, 1);
    edited.textMessageUserReactions().setUserReaction(seed::kCarol, QStringLiteral("x"));
    // Unreadable properties do not refuse the edit. Text and markup are still replaced, and the
    // editable fields fall back to Normal, no assignees and -1 for no reply, instead of keeping
    // what the first case stored. The reactions stay even then, because they are not taken from
    // the request.
    const Case cases[] = {
        {"edited properties",
         edited.toByteArray(),
         TextMessagePriority::Low,
         {seed::kBob, seed::kBob, seed::kAlice},
         seed::kGeneralByBob},
        {"unreadable properties give the defaults",
         QByteArray("\xff\x01", 2),
         TextMessagePriority::Normal,
         {},
         -1},
    };
    qint32 requestId = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous edit left alice as the sole reader, so the others are put back; without
        // that, the second round could not show that an edit removes them.
        markReadByEveryone(world, seed::kGeneralByAlice);
        // The event of that change is no part of what the edit brings.
        bob->drain();
        const size_t bobMark = bob->mark();
        const qint64 before = nowUtcMillis();
        const auto response = alice->request<UpdateTextMessageResponse>(UpdateTextMessageRequest(
            requestId++, seed::kGeneralByAlice, TextMessageType::Regular,
            TextMarkupType::TextMarkdown, QStringLiteral("*edited*"), c.properties));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        EXPECT_EQ(response->updatedTextMessageId(), seed::kGeneralByAlice);

        const TextMessage stored = storedMessage(world, seed::kGeneralByAlice);
        EXPECT_EQ(stored.text(), QStringLiteral("*edited*"));
        EXPECT_EQ(stored.textMarkupType(), TextMarkupType::TextMarkdown);
        // An edit is not a new message: its creation time stays while the edit and modification
        // times move on.
        EXPECT_EQ(stored.createdUtcMillis(), old.createdUtcMillis());
        const TextMessageProperties &properties = stored.properties();
        EXPECT_EQ(properties.textMessageReadTimestamps().userIds(), QList<qint64>({seed::kAlice}));
        EXPECT_GE(properties.textMessageReadTimestamps().readUtcMillis(seed::kAlice), before);
        // The edit time is set by the server at the moment of the edit; neither case sends one.
        EXPECT_GE(properties.lastEditedUtcMillis(), before);
        EXPECT_GE(stored.lastModifiedUtcMillis(), before);
        EXPECT_EQ(properties.textMessageUserReactions(),
                  old.properties().textMessageUserReactions());
        EXPECT_EQ(properties.priority(), c.priority);
        EXPECT_EQ(properties.issueAssignees(), c.assignees);
        EXPECT_EQ(properties.repliedToTextMessageId(), c.repliedToTextMessageId);

        const auto updated = bob->waitFor<TextMessageUpdatedEvent>(bobMark);
        ASSERT_NE(updated, nullptr);
        EXPECT_EQ(updated->textMessage().toString(), stored.toString());
    }
}

TEST(TextMessageRequestHandlersTest, IssueAssigneesAreReplacedAsSent)
{
    World world;
    Client *alice = world.loggedIn("alice");
    // The first list keeps its order and the repeated carol. The second is empty and has to clear
    // the assignees the first one left, which shows that lists are replaced and not merged.
    const QList<QVector<qint64>> lists = {
        {seed::kCarol, seed::kBob, seed::kCarol},
        {},
    };
    qint32 requestId = 20;
    for (const QVector<qint64> &assignees : lists) {
        SCOPED_TRACE(assignees.size());
        markReadByEveryone(world, seed::kGeneralByAlice);
        // Read after the readers were put back, so the comparison below starts from the state the
        // request meets and not from one before that update.
        const qint64 lastModifiedBefore
            = storedMessage(world, seed::kGeneralByAlice).lastModifiedUtcMillis();
        const auto response = alice->request<SetIssueAssigneesResponse>(
            SetIssueAssigneesRequest(requestId++, seed::kGeneralByAlice, assignees));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        const TextMessage stored = storedMessage(world, seed::kGeneralByAlice);
        EXPECT_EQ(stored.properties().issueAssignees(), assignees);
        // Strictly greater, since it is measured against the last stored value and not the clock:
        // the assignment has to move the modification time forward.
        EXPECT_GT(stored.lastModifiedUtcMillis(), lastModifiedBefore);
        EXPECT_EQ(stored.properties().textMessageReadTimestamps().userIds(),
                  QList<qint64>({seed::kAlice}));
    }
}

TEST(TextMessageRequestHandlersTest, DeleteTakesTheDiscussionAndTellsTheRoom)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    // Makes a reply inside the discussion of alice's message, so deleting the parent has something
    // to take along.
    const auto reply = alice->request<CreateTextMessageResponse>(CreateTextMessageRequest(
        30, seed::kGeneral, seed::kGeneralByAlice, TextMessageType::Regular,
        TextMarkupType::TextPlain, QStringLiteral("reply"), QByteArray()));
    ASSERT_NE(reply, nullptr);
    const qint64 replyId = reply->createdTextMessageId();
    ASSERT_GT(replyId, 0);

    const size_t bobMark = bob->mark();
    const auto response = alice->request<DeleteTextMessageResponse>(
        DeleteTextMessageRequest(31, seed::kGeneralByAlice));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_TRUE(storedMessage(world, seed::kGeneralByAlice).isNull());
    EXPECT_TRUE(storedMessage(world, replyId).isNull());
    // Bob's message is in the same room but not in the discussion, so it has to stay.
    EXPECT_FALSE(storedMessage(world, seed::kGeneralByBob).isNull());
    // The room gets an event for the reply as well as for its parent. Both searches start from the
    // same mark, so the order of the two events does not matter.
    for (const qint64 id : {replyId, seed::kGeneralByAlice}) {
        EXPECT_NE(bob->waitFor<TextMessageDeletedEvent>(
                      bobMark,
                      [id](const TextMessageDeletedEvent &e) { return e.textMessageId() == id; }),
                  nullptr)
            << id;
    }

    // An id that is gone already (the rule turns it away first) is no error.
    const auto again = handleAlone<DeleteTextMessageRequestHandler>(
        world, seed::kAlice, DeleteTextMessageRequest(32, seed::kGeneralByAlice));
    // The message was deleted above, so this second call finds nothing and still has to report
    // success; deleting twice ends in the same state as deleting once.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type(), NetworkMessageType::DeleteTextMessageResponse);
    EXPECT_EQ(again->error().errorCode(), ResponseErrorCode::NoError);
}

TEST(TextMessageRequestHandlersTest, IdToLastModifiedMapsOnlyRoomsOfTheSender)
{
    World world;
    Client *alice = world.loggedIn("alice");
    // The range starts at 101, bob's message, and its start is inclusive: his is listed, while
    // alice's with id 100 falls just outside.
    const auto response = alice->request<TextMessageIdToLastModifiedResponse>(
        TextMessageIdToLastModifiedRequest(40, seed::kGeneral, EntityIdRange(101, 500)));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(response->roomId(), seed::kGeneral);
    EXPECT_EQ(response->requestedTextMessageIdRange(), EntityIdRange(101, 500));
    // Seeded modification times are 4000 plus the id, so 4101 here, and 4100 and 4101 in the table
    // below.
    const QMap<qint64, qint64> onlyBobs {{seed::kGeneralByBob, 4000 + seed::kGeneralByBob}};
    EXPECT_EQ(asMap(response->textMessageIdToLastModifiedMap()), onlyBobs);

    // The rule turns non-members away before the handler; the handler holds
    // the same line on its own, as for a room without messages.
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        QMap<qint64, qint64> expected;
    };
    // All cases use the range 1 to 1000, which would hold the seeded messages of the room, so an
    // empty map comes from membership and not from the range. A foreign room and a missing one
    // both answer NoError with an empty map and can't be told apart.
    const Case cases[] = {
        {"member of the public room",
         seed::kCarol,
         seed::kGeneral,
         {{seed::kGeneralByAlice, 4100}, {seed::kGeneralByBob, 4101}}},
        {"public room of others", seed::kDave, seed::kGeneral, {}},
        {"private room of others", seed::kCarol, seed::kPair, {}},
        {"room that is not there", seed::kAlice, seed::kMissing, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = handleAlone<TextMessageIdToLastModifiedRequestHandler>(
            world, c.userId,
            TextMessageIdToLastModifiedRequest(41, c.roomId, EntityIdRange(1, 1000)));
        // The pointer still belongs to answer. A response of another type gives null and stops the
        // test before it is used.
        const auto *typed = dynamic_cast<const TextMessageIdToLastModifiedResponse *>(answer.get());
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->error().errorCode(), ResponseErrorCode::NoError);
        EXPECT_EQ(typed->roomId(), c.roomId);
        EXPECT_EQ(asMap(typed->textMessageIdToLastModifiedMap()), c.expected);
    }
}

TEST(TextMessageRequestHandlersTest, SummaryChecksumsCoverEachRoomOfTheUser)
{
    World world;
    TextMessageEngine *engine = world.engine()->textMessageEngine();
    struct Case
    {
        const char *name;
        const char *userName;
        QList<qint64> roomIds;
    };
    const Case cases[] = {
        {"two rooms", "alice", {seed::kGeneral, seed::kPair}},
        {"no room", "dave", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Client *client = world.loggedIn(c.userName);
        // The 2 has to be the same as in the engine call below, otherwise the checksums would not
        // be comparable.
        const auto response = client->request<TextMessageSummaryChecksumsResponse>(
            TextMessageSummaryChecksumsRequest(50, 2));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        // The expected checksums come from the engine itself, so this tests which rooms the
        // handler picks and how it maps them, not how a checksum is computed.
        QMap<qint64, QByteArray> expected;
        for (const qint64 roomId : c.roomIds) {
            expected.insert(roomId, engine->textMessageSummaryChecksum(roomId, 2));
        }
        // Comparing whole maps also catches a room too many: dave belongs to none and has to get
        // an empty map.
        EXPECT_EQ(response->roomIdToChecksumMap(), expected);
        // Without this, two empty checksums would compare equal and a missing result would pass.
        for (const QByteArray &checksum : expected) {
            EXPECT_FALSE(checksum.isEmpty());
        }
    }
}

TEST(TextMessageRequestHandlersTest, NudgesReachTheListedMembersOnly)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    Client *dave = world.loggedIn("dave");
    const size_t aliceMark = alice->mark();
    const size_t bobMark = bob->mark();
    const size_t daveMark = dave->mark();

    // Dave is no member; bob is listed twice and alice lists herself.
    const auto response = alice->request<SendNudgeResponse>(SendNudgeRequest(
        60, seed::kGeneral, {seed::kBob, seed::kDave, seed::kAlice, seed::kBob, seed::kMissing}));
    // The ids that are no members, dave and the missing user, do not turn the request into an
    // error; they are skipped.
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);

    // Counts the nudges in a list and checks room and sender of each one along the way. Other
    // messages are passed over, so unrelated events do not disturb the count.
    const auto nudgesOf = [](const request_world::Messages &messages) {
        int count = 0;
        for (const auto &message : messages) {
            const auto *nudge = dynamic_cast<const NudgeEvent *>(message.get());
            if (nudge) {
                EXPECT_EQ(nudge->roomId(), seed::kGeneral);
                EXPECT_EQ(nudge->senderUserId(), seed::kAlice);
                ++count;
            }
        }
        return count;
    };
    // Alice listed herself and gets her own nudge. She is counted without a drain, so it has to be
    // there by the time her request has its answer.
    EXPECT_EQ(nudgesOf(alice->receivedSince(aliceMark)), 1);
    bob->drain();
    dave->drain();
    // The list is not reduced to distinct users: bob is named twice and gets two nudges.
    EXPECT_EQ(nudgesOf(bob->receivedSince(bobMark)), 2);
    EXPECT_EQ(nudgesOf(dave->receivedSince(daveMark)), 0);

    // Nobody of the list in the room: answered all the same.
    const size_t bobMarkAgain = bob->mark();
    const auto nobody
        = alice->request<SendNudgeResponse>(SendNudgeRequest(61, seed::kGeneral, {seed::kDave}));
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(nobody->error().errorCode(), ResponseErrorCode::NoError);
    dave->drain();
    bob->drain();
    // Counted from dave's first mark, so this covers both requests. Bob needs the new mark,
    // because from the old one his two earlier nudges would be counted again.
    EXPECT_EQ(nudgesOf(dave->receivedSince(daveMark)), 0);
    EXPECT_EQ(nudgesOf(bob->receivedSince(bobMarkAgain)), 0);
}
