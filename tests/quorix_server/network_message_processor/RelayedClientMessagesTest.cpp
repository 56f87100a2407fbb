#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AttachmentChecksumCalculationProgressBroadcast.h"
#include "CameraSnapshotBroadcast.h"
#include "LogCapture.h"
#include "NotifyScreenSharingFinishedCommand.h"
#include "RemoteControlAccessKeeper.h"
#include "RemoteUserInputEvent.h"
#include "RequestWorld.h"
#include "ScreenSharingFinishedEvent.h"
#include "SvcVideoFrameEventConfirmationCommand.h"
#include "TypingStateBroadcast.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserSessionSettings.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationProperties.h"
#include "impl/AttachmentChecksumCalculationProgressBroadcastHandler.h"

using client_server_protocol::AttachmentChecksumCalculationProgressBroadcast;
using client_server_protocol::CameraSnapshotBroadcast;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NotifyScreenSharingFinishedCommand;
using client_server_protocol::PingRequest;
using client_server_protocol::RemoteUserInputEvent;
using client_server_protocol::ScreenSharingFinishedEvent;
using client_server_protocol::ServerErrorEvent;
using client_server_protocol::SvcVideoFrameEventConfirmationCommand;
using client_server_protocol::TypingStateBroadcast;
using request_world::Client;
using request_world::countOf;
using request_world::Messages;
using request_world::World;
namespace seed = engine_test::seed;

namespace {

// Whether the message is one a relay sends or an error it answers with;
// presence and session events of the logins may come at any time.
bool isFromARelay(const NetworkMessage *message)
{
    return dynamic_cast<const TypingStateBroadcast *>(message)
        || dynamic_cast<const CameraSnapshotBroadcast *>(message)
        || dynamic_cast<const AttachmentChecksumCalculationProgressBroadcast *>(message)
        || dynamic_cast<const ScreenSharingFinishedEvent *>(message)
        || dynamic_cast<const RemoteUserInputEvent *>(message)
        || dynamic_cast<const ServerErrorEvent *>(message);
}

// What relays brought the client since the mark, once the server has
// answered a ping sent now: a copy handed out before that ping is in by
// then.
Messages settled(Client *client, size_t mark)
{
    client->exchange(PingRequest(777, 0, 0));
    Messages result;
    for (const auto &message : client->receivedSince(mark)) {
        if (isFromARelay(message.get())) {
            result.push_back(message);
        }
    }
    return result;
}

UserSession *sessionOf(World &world, Client *client)
{
    UserSession *session = world.server()->userSessionPool()->findUserSessionByUserSessionId(
        client->userSessionId());
    EXPECT_NE(session, nullptr);
    return session;
}

// alice twice, bob and carol in the general room, dave outside it, and a
// client that logged in as bob without the handshake.
struct Room
{
    explicit Room(World &world)
        : alice(world.loggedIn("alice"))
        , aliceElsewhere(world.loggedIn("alice"))
        , bob(world.loggedIn("bob"))
        , carol(world.loggedIn("carol"))
        , dave(world.loggedIn("dave"))
        , bobWithoutHandshake(world.connect())
    {
        bobWithoutHandshake->login(QStringLiteral("bob"), request_world::seededPassword("bob"));
        bobWithoutHandshake->drain();
    }

    // The marks of every listener, taken now.
    void mark()
    {
        for (Client *client : all()) {
            marks[client] = client->mark();
        }
    }
    Messages since(Client *client) { return settled(client, marks[client]); }
    std::vector<Client *> all() const
    {
        return {alice, aliceElsewhere, bob, carol, dave, bobWithoutHandshake};
    }

    Client *alice;
    Client *aliceElsewhere;
    Client *bob;
    Client *carol;
    Client *dave;
    Client *bobWithoutHandshake;
    std::map<Client *, size_t> marks;
};

} // namespace

TEST(RelayedClientMessagesTest, TypingReachesTheOtherMembersAsTheSenderButNotTheSendersSession)
{
    World world;
    Room room(world);
    room.mark();
    // The client claims bob types: the room hears alice does.
    room.alice->send(TypingStateBroadcast(seed::kBob, seed::kGeneral, true, seed::kGeneralByAlice));

    for (Client *client : {room.aliceElsewhere, room.bob, room.carol}) {
        const auto typing = client->waitFor<TypingStateBroadcast>(room.marks[client]);
        ASSERT_NE(typing, nullptr);
        EXPECT_EQ(typing->userId(), seed::kAlice);
        EXPECT_EQ(typing->roomId(), seed::kGeneral);
        EXPECT_TRUE(typing->isTyping());
        EXPECT_EQ(typing->editingTextMessageId(), seed::kGeneralByAlice);
    }
    EXPECT_TRUE(room.since(room.alice).empty()) << Client::describe(room.since(room.alice));
    EXPECT_EQ(countOf<TypingStateBroadcast>(room.since(room.dave)), 0);
    EXPECT_TRUE(room.since(room.bobWithoutHandshake).empty());
    EXPECT_EQ(countOf<TypingStateBroadcast>(room.since(room.bob)), 1);
}

// The room's receivers are kept between broadcasts: each change of who is
// in the room, or of how they are connected, shows in the next one.
TEST(RelayedClientMessagesTest, TypingReachesTheRoomAsItIsNow)
{
    World world;
    Room room(world);
    UserToRoomRelationEngine *memberships = world.engine()->userToRoomRelationEngine();
    std::map<std::string, Client *> listeners {{"aliceElsewhere", room.aliceElsewhere},
                                               {"bob", room.bob},
                                               {"carol", room.carol},
                                               {"dave", room.dave}};
    struct Step
    {
        const char *name;
        std::function<void()> change;
        std::set<std::string> hearing;
    };
    const Step steps[] = {
        {"as logged in", [] {}, {"aliceElsewhere", "bob", "carol"}},
        {"a user joins the room",
         [&] {
             memberships->createUserToRoomRelation(
                 UserToRoomRelation(seed::kDave, seed::kGeneral, UserToRoomRelationProperties()));
         },
         {"aliceElsewhere", "bob", "carol", "dave"}},
        {"a member logs in once more",
         [&] { listeners["carol2"] = world.loggedIn("carol"); },
         {"aliceElsewhere", "bob", "carol", "carol2", "dave"}},
        {"that client goes",
         [&] {
             Client *carol2 = listeners["carol2"];
             listeners.erase("carol2");
             carol2->socket()->disconnectFromHost();
             ASSERT_TRUE(waitUntil([&] {
                 return !world.server()->userSessionPool()->findUserSessionByUserSessionId(
                     carol2->userSessionId());
             }));
         },
         {"aliceElsewhere", "bob", "carol", "dave"}},
        {"a member leaves the room",
         [&] {
             memberships->deleteUserToRoomRelationByUserIdAndRoomId(seed::kBob, seed::kGeneral);
         },
         {"aliceElsewhere", "carol", "dave"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        std::map<Client *, size_t> marks;
        for (const auto &[name, client] : listeners) {
            marks[client] = client->mark();
        }
        room.alice->send(TypingStateBroadcast(seed::kAlice, seed::kGeneral, true, -1));
        for (const auto &[name, client] : listeners) {
            SCOPED_TRACE(name);
            if (step.hearing.count(name)) {
                ASSERT_NE(client->waitFor<TypingStateBroadcast>(marks[client]), nullptr);
            }
            EXPECT_EQ(countOf<TypingStateBroadcast>(settled(client, marks[client])),
                      step.hearing.count(name) ? 1 : 0);
        }
    }
}

TEST(RelayedClientMessagesTest, ChecksumProgressReachesTheWholeRoomSenderIncluded)
{
    World world;
    Room room(world);
    room.mark();
    room.alice->send(AttachmentChecksumCalculationProgressBroadcast(seed::kReport, 4096));
    for (Client *client : {room.alice, room.aliceElsewhere, room.bob, room.carol}) {
        const auto progress
            = client->waitFor<AttachmentChecksumCalculationProgressBroadcast>(room.marks[client]);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->attachmentId(), seed::kReport);
        EXPECT_EQ(progress->numberOfBytesDone(), 4096);
    }
    EXPECT_TRUE(room.since(room.dave).empty());
    EXPECT_TRUE(room.since(room.bobWithoutHandshake).empty());
}

TEST(RelayedClientMessagesTest, CameraSnapshotGoesToMutualRoomsAndASpoofOnlyBackAsAnError)
{
    World world;
    Room room(world);

    room.mark();
    room.alice->send(CameraSnapshotBroadcast(seed::kBob, QByteArray("not-bob")));
    const auto error = room.alice->waitFor<ServerErrorEvent>(room.marks[room.alice]);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->explanation(), QStringLiteral("session->userId() != broadcast.userId()"));
    for (Client *client : room.all()) {
        EXPECT_EQ(countOf<CameraSnapshotBroadcast>(room.since(client)), 0);
    }

    room.mark();
    room.alice->send(CameraSnapshotBroadcast(seed::kAlice, QByteArray("jpeg")));
    for (Client *client : {room.alice, room.aliceElsewhere, room.bob, room.carol}) {
        const auto snapshot = client->waitFor<CameraSnapshotBroadcast>(room.marks[client]);
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->userId(), seed::kAlice);
        EXPECT_EQ(snapshot->cameraSnapshotImageData(), QByteArray("jpeg"));
    }
    EXPECT_TRUE(room.since(room.dave).empty());
    EXPECT_TRUE(room.since(room.bobWithoutHandshake).empty());
}

TEST(RelayedClientMessagesTest, ScreenSharingFinishedWithdrawsGrantsAndEchoesOnlyWhenAsked)
{
    World world;
    Room room(world);
    UserSession *sharer = sessionOf(world, room.alice);
    ASSERT_NE(sharer, nullptr);

    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo on" : "echo off");
        sharer->setUserSessionSettings(UserSessionSettings(false, echo, false));
        sharer->remoteControlAccessKeeper()->setRemoteControlEnabled(seed::kGeneral, {seed::kBob});
        ASSERT_TRUE(sharer->remoteControlAccessKeeper()->hasRemoteControlAccess(seed::kBob,
                                                                                seed::kGeneral));
        room.mark();
        room.alice->send(NotifyScreenSharingFinishedCommand(seed::kGeneral));

        for (Client *client : {room.aliceElsewhere, room.bob, room.carol}) {
            const auto finished = client->waitFor<ScreenSharingFinishedEvent>(room.marks[client]);
            ASSERT_NE(finished, nullptr);
            EXPECT_EQ(finished->roomId(), seed::kGeneral);
            EXPECT_EQ(finished->screenPublisherUserId(), seed::kAlice);
        }
        EXPECT_EQ(countOf<ScreenSharingFinishedEvent>(room.since(room.alice)), echo ? 1 : 0);
        EXPECT_EQ(countOf<ScreenSharingFinishedEvent>(room.since(room.dave)), 0);
        EXPECT_TRUE(room.since(room.bobWithoutHandshake).empty());
        EXPECT_FALSE(sharer->remoteControlAccessKeeper()->hasRemoteControlAccess(seed::kBob,
                                                                                 seed::kGeneral));
    }
}

// Only a member tells a room that its sharing there ended: an outsider's
// notice reaches none of the members and comes back as a refusal.
TEST(RelayedClientMessagesTest, ScreenSharingFinishedOfAnOutsiderReachesNobody)
{
    World world;
    Room room(world);
    struct Case
    {
        const char *name;
        Client *sender;
        qint64 roomId;
        std::vector<Client *> members;
    };
    const Case cases[] = {
        {"member of no room", room.dave, seed::kGeneral, {room.alice, room.bob, room.carol}},
        {"member of another room", room.carol, seed::kPair, {room.alice, room.bob}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        room.mark();
        c.sender->send(NotifyScreenSharingFinishedCommand(c.roomId));
        const auto refusal = c.sender->waitFor<ServerErrorEvent>(room.marks[c.sender]);
        ASSERT_NE(refusal, nullptr);
        EXPECT_TRUE(refusal->explanation().contains(QStringLiteral("UserToRoomRelation not found")))
            << refusal->explanation().toStdString();
        for (Client *member : c.members) {
            EXPECT_EQ(countOf<ScreenSharingFinishedEvent>(room.since(member)), 0);
        }
    }
}

TEST(RelayedClientMessagesTest, RemoteInputReachesOnlyTheSharerThatGrantedTheRealSender)
{
    World world;
    Room room(world);
    UserSession *sharer = sessionOf(world, room.alice);
    ASSERT_NE(sharer, nullptr);
    const RemoteUserInputEvent bobTypesOnAlice(seed::kGeneral, seed::kBob, seed::kAlice,
                                               QByteArray("key-a"));

    // No grant yet: nobody hears of it, the sender included.
    room.mark();
    room.bob->send(bobTypesOnAlice);
    for (Client *client : room.all()) {
        EXPECT_EQ(countOf<RemoteUserInputEvent>(room.since(client)), 0);
    }
    EXPECT_TRUE(room.since(room.bob).empty());

    // alice's first session lets bob control its screen in the room.
    sharer->remoteControlAccessKeeper()->setRemoteControlEnabled(seed::kGeneral, {seed::kBob});
    for (Client *client : room.all()) {
        client->drain();
    }

    struct Case
    {
        const char *name;
        Client *sender;
        RemoteUserInputEvent event;
        bool reachesSharer;
        bool refused;
    };
    const Case cases[] = {
        {"the granted user", room.bob, bobTypesOnAlice, true, false},
        {"carol claiming to be bob", room.carol, bobTypesOnAlice, false, true},
        {"the granted user in another room", room.bob,
         RemoteUserInputEvent(seed::kPair, seed::kBob, seed::kAlice, QByteArray("key-a")), false,
         false},
        {"carol as herself", room.carol,
         RemoteUserInputEvent(seed::kGeneral, seed::kCarol, seed::kAlice, QByteArray("key-a")),
         false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        room.mark();
        c.sender->send(c.event);
        if (c.reachesSharer) {
            const auto input = room.alice->waitFor<RemoteUserInputEvent>(room.marks[room.alice]);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->eventData(), QByteArray("key-a"));
            EXPECT_EQ(input->masterUserId(), seed::kBob);
        }
        const Messages back = room.since(c.sender);
        if (c.refused) {
            ASSERT_EQ(back.size(), 1u) << Client::describe(back);
            const auto *error = dynamic_cast<const ServerErrorEvent *>(back.front().get());
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->explanation(),
                      QStringLiteral("session->userId() != event.masterUserId()"));
        } else {
            EXPECT_TRUE(back.empty()) << Client::describe(back);
        }
        EXPECT_EQ(countOf<RemoteUserInputEvent>(room.since(room.alice)), c.reachesSharer ? 1 : 0);
        // The grant is the first session's alone.
        for (Client *client : {room.aliceElsewhere, room.dave, room.bobWithoutHandshake}) {
            EXPECT_EQ(countOf<RemoteUserInputEvent>(room.since(client)), 0);
        }
    }
}

TEST(RelayedClientMessagesTest, FrameConfirmationAndUnknownAttachmentAnswerNothing)
{
    World world;
    Room room(world);
    room.mark();
    room.alice->send(SvcVideoFrameEventConfirmationCommand(5, 1234));
    for (Client *client : room.all()) {
        EXPECT_TRUE(room.since(client).empty()) << Client::describe(room.since(client));
    }

    // The progress rule refuses a missing file before the relay runs, so
    // the relay's own check is asked directly, as for a file deleted since.
    LogCapture log;
    room.mark();
    network_message_processor_impl::AttachmentChecksumCalculationProgressBroadcastHandler::handle(
        AttachmentChecksumCalculationProgressBroadcast(seed::kMissing, 1), world.server(),
        sessionOf(world, room.alice), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not fount by attachmentId=999")))
        << log.messages().join('\n').toStdString();
    for (Client *client : room.all()) {
        EXPECT_TRUE(room.since(client).empty());
    }
}
