/*
 * Drives the server's room requests end to end and checks three things for each change: the
 * answer, what the engine has stored, and which clients are told to sync. Most requests go through
 * logged-in clients and so pass the whole server; answerWithoutRule instead puts a request to the
 * handler on behalf of a given user id, for cases the rules would refuse first. Each test builds
 * its own World, so nothing carries over between tests. Where an event is expected, the client's
 * mark is taken before the request and the wait starts from that mark.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <memory>

#include "AddUserToPublicRoomRequest.h"
#include "ClonePublicRoomRequest.h"
#include "ClonePublicRoomResponse.h"
#include "CreatePrivateRoomRequest.h"
#include "CreatePrivateRoomResponse.h"
#include "CreatePublicRoomRequest.h"
#include "CreatePublicRoomResponse.h"
#include "DeleteRoomRequest.h"
#include "EngineErrorTexts.h"
#include "EngineSeed.h"
#include "LogCapture.h"
#include "RemoveUserFromPublicRoomRequest.h"
#include "RenamePublicRoomRequest.h"
#include "RoomRequestsTestSupport.h"
#include "RoomsByRoomIdsRequest.h"
#include "RoomsByRoomIdsResponse.h"
#include "ServerErrorEvent.h"
#include "SetPublicRoomModeratorRequest.h"
#include "SetRoomArchivedRequest.h"
#include "SetRoomNotificationsMutedRequest.h"
#include "SetRoomPinnedRequest.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"

using namespace client_server_protocol;
using namespace room_requests_test;
namespace seed = engine_test::seed;
using request_world::kAdmin;

namespace {

// Keeps the order and any duplicates of the list, so comparing the result checks the order of the
// rooms as well as which ones came.
QList<qint64> roomIdsOf(const RoomList &rooms)
{
    QList<qint64> ids;
    for (const Room &room : rooms) {
        ids.append(room.roomId());
    }
    return ids;
}

// Writes each membership as user@room, in the order received: user 2 in room 10 becomes "2@10". A
// failed comparison then prints readable pairs.
QStringList membershipsOf(const UserToRoomRelationList &relations)
{
    QStringList texts;
    for (const UserToRoomRelation &relation : relations) {
        texts.append(QStringLiteral("%1@%2").arg(relation.userId()).arg(relation.roomId()));
    }
    return texts;
}

} // namespace

// Sends a name that is blank once trimmed, then one with spaces and a newline around it, and reads
// the second room back from the engine to see what was really stored.
TEST(RoomRequestHandlersTest, PublicRoomIsCreatedTrimmedWithItsCreatorAsModerator)
{
    World world;
    Client *alice = world.loggedIn("alice");

    const auto blank = alice->request<CreatePublicRoomResponse>(
        CreatePublicRoomRequest(1, QStringLiteral(" \t ")));
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->error(), ResponseError(QStringLiteral("Room name is empty.")));

    // Taken before the request because the sync event may arrive ahead of the answer or after it;
    // waiting from this mark finds it either way.
    const size_t mark = alice->mark();
    const auto created = alice->request<CreatePublicRoomResponse>(
        CreatePublicRoomRequest(2, QStringLiteral("  Team room \n")));
    // request() returns null when no matching answer came, so the test has to stop here before the
    // pointer is used.
    ASSERT_TRUE(created);
    EXPECT_EQ(created->error(), ResponseError());
    const Room stored = room(world, created->createdRoomId());
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.roomName(), QStringLiteral("Team room"));
    EXPECT_EQ(stored.roomType(), RoomType::Public);
    EXPECT_EQ(stored.properties(), RoomProperties());
    UserToRoomRelationProperties moderator;
    moderator.setIsModerator(true);
    // Comparing the whole list also proves that alice is the only member and that no flag but
    // moderator is set on her membership.
    EXPECT_EQ(
        world.engine()->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(
            stored.roomId()),
        UserToRoomRelationList({UserToRoomRelation(seed::kAlice, stored.roomId(), moderator)}));
    // The creator's client learns of its new room like of any other change.
    EXPECT_TRUE(alice->waitFor<DataSyncRequiredEvent>(mark));
}

// Bob asks for mixtures of his own, foreign and missing rooms. Ids he may not see are dropped
// silently: the answer carries no error even when nothing is left to return.
TEST(RoomRequestHandlersTest, ReadingRoomsGivesOnlyTheSendersRoomsWithAllTheirMemberships)
{
    World world;
    // Root's room exists but bob is not in it, which makes it a different case from kMissing, an
    // id with no room at all.
    Client *root = world.loggedIn("root");
    const auto own = root->request<CreatePublicRoomResponse>(
        CreatePublicRoomRequest(1, QStringLiteral("admins")));
    ASSERT_TRUE(own);
    Client *bob = world.loggedIn("bob");

    struct Case
    {
        const char *name;
        QList<qint64> asked;
        QList<qint64> rooms;
        QStringList memberships;
    };
    // The first case asks for kPair before kGeneral and expects them the other way round, so an
    // answer that merely followed the request's order would fail.
    const Case cases[] = {
        {"own rooms in the engine's order",
         {seed::kPair, seed::kGeneral},
         {seed::kGeneral, seed::kPair},
         {"1@10", "2@10", "3@10", "1@20", "2@20"}},
        {"foreign and missing rooms left out",
         {own->createdRoomId(), seed::kMissing, seed::kPair},
         {seed::kPair},
         {"1@20", "2@20"}},
        {"only foreign rooms", {own->createdRoomId()}, {}, {}},
        {"nothing asked", {}, {}, {}},
    };
    qint32 requestId = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer
            = bob->request<RoomsByRoomIdsResponse>(RoomsByRoomIdsRequest(requestId++, c.asked));
        // A failed assertion leaves the whole test, not just this case, so the cases after it are
        // not run.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->error(), ResponseError());
        EXPECT_EQ(roomIdsOf(answer->rooms()), c.rooms);
        EXPECT_EQ(membershipsOf(answer->userToRoomRelations()), c.memberships);
    }
}

// Walks one private room through three identical requests by root: the first creates it, the
// second is refused because root has not archived it, and the third, after archiving, returns the
// same room.
TEST(RoomRequestHandlersTest, PrivateRoomComesBackOnlyWhenTheRequesterArchivedIt)
{
    World world;
    Client *root = world.loggedIn("root");
    Client *alice = world.loggedIn("alice");

    size_t aliceMark = alice->mark();
    // The request names only the other user; the sender becomes the second member, as the two
    // membership checks below confirm.
    const auto created
        = root->request<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(1, seed::kAlice));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->error(), ResponseError());
    const qint64 roomId = created->createdRoomId();
    EXPECT_EQ(room(world, roomId).roomType(), RoomType::Private);
    EXPECT_FALSE(membership(world, kAdmin, roomId).isNull());
    EXPECT_FALSE(membership(world, seed::kAlice, roomId).isNull());
    // The other user learns of the room.
    EXPECT_TRUE(alice->waitFor<DataSyncRequiredEvent>(aliceMark));

    const auto notArchived
        = root->request<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(2, seed::kAlice));
    ASSERT_TRUE(notArchived);
    EXPECT_EQ(notArchived->error(),
              ResponseError(QStringLiteral("UserToRoomRelationState::Abandoned expected")));

    // Pinned and muted are set along with archived so that a handler clearing only the archived
    // flag would be caught.
    UserToRoomRelationProperties archived;
    archived.setIsArchived(true);
    archived.setIsPinned(true);
    archived.setIsNotificationsMuted(true);
    setMembershipProperties(world, kAdmin, roomId, archived);
    UserToRoomRelationProperties alicesOwn;
    // Alice's pin differs from the defaults, so a reset that reached both memberships would show
    // in the comparison with alicesOwn.
    alicesOwn.setIsPinned(true);
    setMembershipProperties(world, seed::kAlice, roomId, alicesOwn);

    const auto back
        = root->request<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(3, seed::kAlice));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->error(), ResponseError());
    // The same id means the existing room was handed back and no second room was made for the
    // pair.
    EXPECT_EQ(back->createdRoomId(), roomId);
    // Every flag of the requester is reset; the other member keeps his.
    EXPECT_EQ(membership(world, kAdmin, roomId).properties(), UserToRoomRelationProperties());
    EXPECT_EQ(membership(world, seed::kAlice, roomId).properties(), alicesOwn);

    // A room the engine did not make is no room to answer with; the rule
    // already refuses a missing user, the handler must not rely on it.
    const auto missing = answerWithoutRule<CreatePrivateRoomResponse>(
        world, CreatePrivateRoomRequest(4, seed::kMissing), kAdmin);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error(), ResponseError(QStringLiteral("Cannot create room in database.")));
}

// Alice renames kGeneral three times and then deletes it, while bob, a member, must hear of each
// change and dave, who is not in the room, must hear of no rename.
TEST(RoomRequestHandlersTest, RenameAndDeleteChangeTheRoomForEveryMember)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    Client *dave = world.loggedIn("dave");
    // The state before the first rename is the reference for all three cases: properties and
    // creation time must survive however often the name changes.
    const Room before = room(world, seed::kGeneral);

    struct Case
    {
        const char *name;
        QString roomName;
    };
    // Renaming stores the name as sent, unlike creating.
    const Case cases[] = {
        {"plain", QStringLiteral("lobby")},
        {"surrounding spaces kept", QStringLiteral("  lobby  ")},
        {"empty accepted", QString()},
    };
    qint32 requestId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Server and test share one process and one clock, so a modification time at or after this
        // moment proves that the rename updated it.
        const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
        // Marks are renewed for each case; with an older one, the event of the previous rename
        // would satisfy the wait and hide a missing event.
        const size_t bobMark = bob->mark();
        const size_t daveMark = dave->mark();
        const auto renamed = alice->request<RenamePublicRoomResponse>(
            RenamePublicRoomRequest(requestId++, seed::kGeneral, c.roomName));
        ASSERT_TRUE(renamed);
        EXPECT_EQ(renamed->error(), ResponseError());
        const Room after = room(world, seed::kGeneral);
        EXPECT_EQ(after.roomName(), c.roomName);
        EXPECT_EQ(after.properties(), before.properties());
        EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
        EXPECT_GE(after.lastModifiedUtcMillis(), startedAt);
        EXPECT_TRUE(bob->waitFor<DataSyncRequiredEvent>(bobMark));
        // The absence of an event is checked only after bob has received his, a sign that the
        // server has got as far as notifying clients of this rename.
        EXPECT_EQ(dataSyncsSince(dave, daveMark), 0);
    }

    // Has to exist before the delete request is sent, since the log line checked below is written
    // while that request is handled.
    LogCapture log;
    const size_t bobMark = bob->mark();
    const auto deleted = alice->request<DeleteRoomResponse>(DeleteRoomRequest(10, seed::kGeneral));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->error(), ResponseError());
    EXPECT_TRUE(room(world, seed::kGeneral).isNull());
    // Deleting a room must take its memberships and text messages with it; otherwise they would be
    // left pointing at a room that no longer exists.
    EXPECT_TRUE(membership(world, seed::kBob, seed::kGeneral).isNull());
    EXPECT_TRUE(world.engine()
                    ->textMessageEngine()
                    ->findTextMessageByTextMessageId(seed::kGeneralByBob)
                    .isNull());
    EXPECT_TRUE(log.messages(QtDebugMsg)
                    .contains(QStringLiteral("Room Deleted, room ID: '10', user 'alice'")));
    // Bob's membership is already gone by now, yet he still has to be told, or his client would go
    // on showing the room.
    EXPECT_TRUE(bob->waitFor<DataSyncRequiredEvent>(bobMark));
}

// Runs the same steps for pinned, archived and muted, with each table row supplying the request to
// send and the property's accessors. Bob changes his own flag, and carol's membership in the same
// room must not move.
TEST(RoomRequestHandlersTest, MemberFlagsChangeOnlyTheirOwnFlagOfTheSendersMembership)
{
    using Case = FlagCase<UserToRoomRelationProperties>;
    const Case cases[] = {
        {"pinned", flagSender<SetRoomPinnedResponse, SetRoomPinnedRequest>(),
         &UserToRoomRelationProperties::isPinned, &UserToRoomRelationProperties::setIsPinned},
        {"archived", flagSender<SetRoomArchivedResponse, SetRoomArchivedRequest>(),
         &UserToRoomRelationProperties::isArchived, &UserToRoomRelationProperties::setIsArchived},
        {"muted", flagSender<SetRoomNotificationsMutedResponse, SetRoomNotificationsMutedRequest>(),
         &UserToRoomRelationProperties::isNotificationsMuted,
         &UserToRoomRelationProperties::setIsNotificationsMuted},
    };
    // A fresh server for each flag, so that the memberships and request ids of one case cannot
    // affect the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Client *bob = world.loggedIn("bob");
        Client *carol = world.loggedIn("carol");
        // Everything but the flag is set, so a lost field shows.
        UserToRoomRelationProperties start;
        // For the "pinned" case this ends as moderator, archived and muted set and pinned clear,
        // because the write through the member pointer below clears the flag under test again.
        start.setIsModerator(true);
        start.setIsPinned(true);
        start.setIsArchived(true);
        start.setIsNotificationsMuted(true);
        (start.*c.write)(false);
        // The personal permissions are part of the same properties and must be carried over too.
        // The requests must also succeed with all of them denied.
        start.setPersonalRoomPermissions(RoomPermissions::allDenied());
        setMembershipProperties(world, seed::kBob, seed::kGeneral, start);
        const UserToRoomRelationProperties carolsBefore
            = membership(world, seed::kCarol, seed::kGeneral).properties();

        // Follows the stored state by changing only the flag under test, so each comparison covers
        // the new value and all the untouched fields at once.
        UserToRoomRelationProperties expected = start;
        qint32 requestId = 1;
        // The second true repeats a value that is already set: it must still succeed and still
        // send carol a sync event. The false then shows that the flag can be cleared.
        for (const bool value : {true, true, false}) {
            const size_t carolMark = carol->mark();
            const auto answer = c.send(bob, requestId++, value);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->error(), ResponseError());
            (expected.*c.write)(value);
            EXPECT_EQ(membership(world, seed::kBob, seed::kGeneral).properties(), expected);
            EXPECT_TRUE(carol->waitFor<DataSyncRequiredEvent>(carolMark));
        }
        EXPECT_EQ(membership(world, seed::kCarol, seed::kGeneral).properties(), carolsBefore);
    }
}

// Alice makes bob a moderator, bob then takes the role from alice, and each step must change only
// the membership of the user named in the request, not that of the sender.
TEST(RoomRequestHandlersTest, ModeratorIsSetOnTheTargetsMembershipAlone)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    UserToRoomRelationProperties bobs;
    // Flags of bob's own, which have to survive when the handler writes the moderator flag into
    // the same properties.
    bobs.setIsPinned(true);
    bobs.setIsNotificationsMuted(true);
    setMembershipProperties(world, seed::kBob, seed::kGeneral, bobs);
    const UserToRoomRelationProperties alices
        = membership(world, seed::kAlice, seed::kGeneral).properties();

    size_t bobMark = bob->mark();
    const auto made = alice->request<SetPublicRoomModeratorResponse>(
        SetPublicRoomModeratorRequest(1, seed::kGeneral, seed::kBob, true));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->error(), ResponseError());
    // The expected value is bob's earlier properties plus this one flag, so pinned and muted are
    // checked again here.
    bobs.setIsModerator(true);
    EXPECT_EQ(membership(world, seed::kBob, seed::kGeneral).properties(), bobs);
    EXPECT_EQ(membership(world, seed::kAlice, seed::kGeneral).properties(), alices);
    EXPECT_TRUE(bob->waitFor<DataSyncRequiredEvent>(bobMark));

    // Now that bob moderates too, alice may step down.
    const auto stepDown = bob->request<SetPublicRoomModeratorResponse>(
        SetPublicRoomModeratorRequest(2, seed::kGeneral, seed::kAlice, false));
    ASSERT_TRUE(stepDown);
    EXPECT_EQ(stepDown->error(), ResponseError());
    EXPECT_FALSE(membership(world, seed::kAlice, seed::kGeneral).properties().isModerator());
    EXPECT_TRUE(membership(world, seed::kBob, seed::kGeneral).properties().isModerator());

    // Dave is not in kGeneral. The handler must report the missing membership, not create one for
    // him as a moderator.
    const auto notMember = answerWithoutRule<SetPublicRoomModeratorResponse>(
        world, SetPublicRoomModeratorRequest(3, seed::kGeneral, seed::kDave, true), seed::kBob);
    ASSERT_TRUE(notMember);
    EXPECT_EQ(notMember->error(),
              ResponseError(userToRoomRelationNotFoundText(seed::kDave, seed::kGeneral)));
}

// Adds dave, adds him again, removes him, and removes him again. The two repeats differ: a second
// add succeeds without changing anything, while a second remove is an error.
TEST(RoomRequestHandlersTest, MembersAreAddedWithDefaultsAndRemovedOnce)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *carol = world.loggedIn("carol");
    Client *dave = world.loggedIn("dave");

    // Both marks come before the request because the newcomer and an existing member must each be
    // told of the same change.
    size_t daveMark = dave->mark();
    size_t carolMark = carol->mark();
    const auto added = alice->request<AddUserToPublicRoomResponse>(
        AddUserToPublicRoomRequest(1, seed::kDave, seed::kGeneral));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->error(), ResponseError());
    const UserToRoomRelation daves = membership(world, seed::kDave, seed::kGeneral);
    ASSERT_FALSE(daves.isNull());
    EXPECT_EQ(daves.properties(), UserToRoomRelationProperties());
    EXPECT_TRUE(dave->waitFor<DataSyncRequiredEvent>(daveMark));
    EXPECT_TRUE(carol->waitFor<DataSyncRequiredEvent>(carolMark));

    // An existing membership is left as it is, and the answer is the same.
    UserToRoomRelationProperties pinned;
    pinned.setIsPinned(true);
    // With the defaults still in place, a repeated add that overwrote the membership would go
    // unnoticed; the pin makes it visible.
    setMembershipProperties(world, seed::kDave, seed::kGeneral, pinned);
    const auto again = answerWithoutRule<AddUserToPublicRoomResponse>(
        world, AddUserToPublicRoomRequest(2, seed::kDave, seed::kGeneral), seed::kAlice);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->error(), ResponseError());
    EXPECT_EQ(membership(world, seed::kDave, seed::kGeneral).properties(), pinned);

    // Moved forward so that the event carol received for the add cannot pass for the one the
    // removal must bring.
    carolMark = carol->mark();
    const auto removed = alice->request<RemoveUserFromPublicRoomResponse>(
        RemoveUserFromPublicRoomRequest(3, seed::kDave, seed::kGeneral));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->error(), ResponseError());
    EXPECT_TRUE(membership(world, seed::kDave, seed::kGeneral).isNull());
    EXPECT_TRUE(carol->waitFor<DataSyncRequiredEvent>(carolMark));

    const auto twice = answerWithoutRule<RemoveUserFromPublicRoomResponse>(
        world, RemoveUserFromPublicRoomRequest(4, seed::kDave, seed::kGeneral), seed::kAlice);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->error(), ResponseError(QStringLiteral("User already removed from room")));
}

// No client logs in here; the requests are answered on behalf of plain user ids. The last one uses
// a room that exists but that dave is not in, so its text names the missing membership and not a
// missing room.
TEST(RoomRequestHandlersTest, RoomsThatAreGoneAnswerWithTheRoomNotFoundText)
{
    World world;
    // Rules before the handlers refuse these already; the handlers answer
    // the same on their own.
    const auto renamed = answerWithoutRule<RenamePublicRoomResponse>(
        world, RenamePublicRoomRequest(1, seed::kMissing, QStringLiteral("x")), kAdmin);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->error(), ResponseError(roomNotFoundText(seed::kMissing)));
    const auto deleted = answerWithoutRule<DeleteRoomResponse>(
        world, DeleteRoomRequest(2, seed::kMissing), kAdmin);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->error(), ResponseError(roomNotFoundText(seed::kMissing)));
    const auto pinned = answerWithoutRule<SetRoomPinnedResponse>(
        world, SetRoomPinnedRequest(3, seed::kGeneral, true), seed::kDave);
    ASSERT_TRUE(pinned);
    EXPECT_EQ(pinned->error(),
              ResponseError(userToRoomRelationNotFoundText(seed::kDave, seed::kGeneral)));
}

// A stored name is listed in answers to every member; a name so long that
// two rooms no longer fit one frame would leave the members without any
// usable answer, so such names are refused, and what was stored before is
// answered with an error rather than with a frame clients refuse.
TEST(RoomRequestHandlersTest, OverlongRoomNamesAreRefusedAndOverlongAnswersBecomeServerErrors)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    // One name of this length still fits an answer, as the end of the test shows, but two together
    // do not.
    const QString huge(5000000, QLatin1Char('n'));
    const QString longest(256, QLatin1Char('x'));
    // 257 characters, the shortest length that has to be refused.
    const QString tooLong = longest + QLatin1Char('x');
    const ResponseError refused(QStringLiteral("Room name is too long."));

    struct Case
    {
        const char *name;
        QString roomName;
        bool accepted;
    };
    // The last case is 2 + 256 + 1 = 259 characters. Creating trims it to 256 and accepts it,
    // while renaming and cloning measure all 259 and refuse it.
    const Case cases[] = {
        {"five million characters", huge, false},
        {"one past the limit", tooLong, false},
        {"the limit", longest, true},
        // Trimmed before it is measured.
        {"the limit with spaces around", QStringLiteral("  ") + longest + QStringLiteral(" "),
         true},
    };
    qint32 requestId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto created = alice->request<CreatePublicRoomResponse>(
            CreatePublicRoomRequest(requestId++, c.roomName));
        ASSERT_TRUE(created);
        EXPECT_EQ(created->error(), c.accepted ? ResponseError() : refused);
        if (c.accepted) {
            // Both accepted cases must store exactly the 256 characters, the padded one without
            // its spaces.
            EXPECT_EQ(room(world, created->createdRoomId()).roomName(), longest);
        }
        const auto renamed = alice->request<RenamePublicRoomResponse>(
            RenamePublicRoomRequest(requestId++, seed::kGeneral, c.roomName));
        ASSERT_TRUE(renamed);
        // A rename stores the name as sent, so it is measured untrimmed.
        const bool fitsUntrimmed = c.roomName.size() <= 256;
        EXPECT_EQ(renamed->error(), fitsUntrimmed ? ResponseError() : refused);
        // Cloning takes a name of its own and measures it as renaming does, without trimming
        // first.
        const auto cloned = bob->request<ClonePublicRoomResponse>(
            ClonePublicRoomRequest(requestId++, seed::kGeneral, c.roomName));
        ASSERT_TRUE(cloned);
        EXPECT_EQ(cloned->error(), fitsUntrimmed ? ResponseError() : refused);
    }
    // Only the third case could rename the room, so this also shows that the refused rename after
    // it left the stored name alone.
    EXPECT_EQ(room(world, seed::kGeneral).roomName(), longest);

    // Names stored before the limit: the two rooms no longer fit a frame.
    RoomEngine *rooms = world.engine()->roomEngine();
    const size_t bobMark = bob->mark();
    for (const qint64 roomId : {seed::kGeneral, seed::kPair}) {
        const Room before = room(world, roomId);
        // Writes through the engine directly, because the request handlers would refuse a name
        // this long. Everything but the name is passed back as it was.
        rooms->updateRoom(Room(roomId, before.roomType(), huge, before.properties(),
                               before.createdUtcMillis(), before.lastModifiedUtcMillis()));
    }
    // The member learns of the change first; the answer then comes alone.
    ASSERT_TRUE(bob->waitFor<DataSyncRequiredEvent>(bobMark));
    dataSyncsSince(bob, bobMark);
    LogCapture log;
    // The error arrives as a ServerErrorEvent in place of the RoomsByRoomIdsResponse, so that is
    // the type to ask for here.
    const auto tooLarge = bob->request<ServerErrorEvent>(
        RoomsByRoomIdsRequest(requestId++, {seed::kGeneral, seed::kPair}));
    // The log is cut to 2000 characters because its lines may contain the huge names.
    ASSERT_TRUE(tooLarge) << log.messages().join('\n').left(2000).toStdString();
    EXPECT_EQ(tooLarge->explanation(), QStringLiteral("The response is too large to be sent."));
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot send RoomsByRoomIdsResponse of")));
    // One of them still fits, and the connection carries on.
    const auto one
        = bob->request<RoomsByRoomIdsResponse>(RoomsByRoomIdsRequest(requestId++, {seed::kPair}));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->error(), ResponseError());
    ASSERT_EQ(one->rooms().size(), 1);
    // The name comes back whole: the length limit applies when a name is sent in, not when a
    // stored one is read.
    EXPECT_EQ(one->rooms().first().roomName(), huge);
}
