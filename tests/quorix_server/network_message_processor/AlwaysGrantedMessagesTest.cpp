// The messages every logged-in user may send that name a room or another
// user, sent by users outside that room: none of them may reach a member, a
// call's party or the user they name.
#include <gtest/gtest.h>

#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AcceptCallRequest.h"
#include "AcceptInviteRequest.h"
#include "CallManager.h"
#include "CameraSnapshotBroadcast.h"
#include "DeclineInviteRequest.h"
#include "EndCallRequest.h"
#include "IncomingCallEvent.h"
#include "KeyFrameForScreenSharingRequiredRequest.h"
#include "NotifyScreenSharingFinishedCommand.h"
#include "RemoteUserInputEvent.h"
#include "RequestWorld.h"
#include "SendInviteRequest.h"
#include "SetRemoteControlEnabledRequest.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "SetUserIntercomSummaryRequest.h"
#include "StartCallRequest.h"
#include "SvcVideoFrame.h"
#include "SvcVideoFrameEventConfirmationCommand.h"
#include "SvcVideoFrameLayer.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TransmitSvcVideoFrameRequest.h"
#include "TypingStateBroadcast.h"

using namespace client_server_protocol;
using request_world::Client;
using request_world::Messages;
using request_world::World;
namespace seed = engine_test::seed;

namespace {

// Presence and the sessions of others come and go with logins, whatever
// anyone sends.
bool isBackgroundNoise(const NetworkMessage *message)
{
    // A null pointer is not noise. It stays in the list of reached messages, so the test fails on
    // it instead of hiding it.
    if (!message) {
        return false;
    }
    const QString name = message->type().name();
    // Matches by prefix, so every message type whose name begins this way is ignored, whatever
    // follows.
    return name.startsWith(QStringLiteral("PresenceStatus"))
        || name.startsWith(QStringLiteral("UserSession"));
}

// Returns what the client received after the mark, without the background noise. The mark must
// come from the same client and be taken before the message under test is sent.
Messages reachedSince(Client *client, size_t mark)
{
    // Drains first, so that messages still on their way are counted. Without this an unwanted
    // message could arrive after the check and go unnoticed.
    client->drain();
    Messages reached;
    for (const auto &message : client->receivedSince(mark)) {
        if (!isBackgroundNoise(message.get())) {
            reached.push_back(message);
        }
    }
    return reached;
}

// Builds a frame with a single layer, whose size equals that of the frame, to give the relay case
// a complete frame to send.
SvcVideoFrame keyFrame()
{
    return SvcVideoFrame(1, true, {SvcVideoFrameLayer(QSize(320, 180), 0, QByteArray("base"))},
                         QSize(320, 180));
}

} // namespace

// One world serves all cases. Each case marks the clients to be spared, lets the outsider send,
// waits until the server is done and then looks for anything new at those clients. The state of
// the call and of the message is compared once at the end, which covers the effects of all cases
// together.
TEST(AlwaysGrantedMessagesTest, MessagesOfOutsidersNamingARoomOrAUserReachNobody)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    Client *carol = world.loggedIn("carol");
    // Dave is in no room; carol is in the general room only.
    Client *dave = world.loggedIn("dave");

    // A ringing call between alice and bob in the pair room.
    const QByteArray callId("call-of-the-pair");
    // Taken before the call starts, because the event may arrive before alice's request has
    // returned.
    size_t bobMark = bob->mark();
    ASSERT_TRUE(
        alice->request<StartCallResponse>(StartCallRequest(1, callId, seed::kPair, seed::kBob)));
    // Waiting here gets the ringing event to bob before the first case sets its marks. If it came
    // later, it would look like a message that reached him.
    ASSERT_TRUE(bob->waitFor<IncomingCallEvent>(bobMark));
    // The serialised properties include the read marks, so comparing the bytes shows any change
    // the "232 read marks" case might make.
    const QByteArray readBefore = world.engine()
                                      ->textMessageEngine()
                                      ->findTextMessageByTextMessageId(seed::kGeneralByAlice)
                                      .properties()
                                      .toByteArray();

    // The sender is outside the room or the call concerned, and each entry of spared is a client
    // whose inbox must stay quiet.
    struct Case
    {
        const char *name;
        Client *sender;
        std::shared_ptr<NetworkMessage> message;
        // Who must hear nothing of it.
        std::vector<Client *> spared;
    };
    const std::vector<Client *> general = {alice, bob, carol};
    // Both are also in the general room, as carol is. Cases sent by carol therefore test a user
    // who shares one room with them but not the room she names.
    const std::vector<Client *> pair = {alice, bob};
    const QVector<qint64> generalOnly = {seed::kGeneral};
    const QVector<qint64> none;
    // Cases with the same leading number send the same message class. Request ids go up from 2,
    // since 1 was used to start the call, so an answer can be told apart from those to earlier
    // requests.
    const Case cases[] = {
        {"51 camera snapshot", dave,
         std::make_shared<CameraSnapshotBroadcast>(seed::kDave, QByteArray("jpeg")), general},
        {"52 typing", dave,
         std::make_shared<TypingStateBroadcast>(seed::kDave, seed::kGeneral, true, -1), general},
        {"135 screen sharing finished", dave,
         std::make_shared<NotifyScreenSharingFinishedCommand>(seed::kGeneral), general},
        {"135 screen sharing finished in another room", carol,
         std::make_shared<NotifyScreenSharingFinishedCommand>(seed::kPair), pair},
        {"272 intercom summary into the general room", dave,
         std::make_shared<SetUserIntercomSummaryRequest>(2, generalOnly, generalOnly, generalOnly,
                                                         generalOnly),
         general},
        {"163 video frame", dave, std::make_shared<TransmitSvcVideoFrameRequest>(3, keyFrame()),
         general},
        {"166 frame confirmation", dave,
         std::make_shared<SvcVideoFrameEventConfirmationCommand>(1, 1000), general},
        {"171 remote input", dave,
         std::make_shared<RemoteUserInputEvent>(seed::kGeneral, seed::kDave, seed::kAlice,
                                                QByteArray("key")),
         general},
        {"216 end a call of others", dave, std::make_shared<EndCallRequest>(4, callId), pair},
        {"218 accept a call of others", dave, std::make_shared<AcceptCallRequest>(5, callId), pair},
        {"216 end a call of a room one is not in", carol,
         std::make_shared<EndCallRequest>(6, callId), pair},
        {"232 read marks", dave,
         std::make_shared<SetTextMessagesReadTimestampsRequest>(
             7, QVector<qint64> {seed::kGeneralByAlice}, none),
         general},
        {"248 invite", dave, std::make_shared<SendInviteRequest>(8, seed::kGeneral, seed::kAlice),
         general},
        {"251 accept an invite", dave,
         std::make_shared<AcceptInviteRequest>(9, seed::kGeneral, seed::kAlice), general},
        {"254 decline an invite", dave,
         std::make_shared<DeclineInviteRequest>(10, seed::kGeneral, seed::kAlice), general},
        {"261 remote control", dave,
         std::make_shared<SetRemoteControlEnabledRequest>(
             11, seed::kGeneral, QVector<qint64> {seed::kAlice, seed::kBob}),
         general},
        {"261 remote control in another room", carol,
         std::make_shared<SetRemoteControlEnabledRequest>(12, seed::kPair,
                                                          QVector<qint64> {seed::kAlice}),
         pair},
        {"311 key frame", dave,
         std::make_shared<KeyFrameForScreenSharingRequiredRequest>(13, seed::kGeneral,
                                                                   seed::kAlice),
         general},
        {"311 key frame in another room", carol,
         std::make_shared<KeyFrameForScreenSharingRequiredRequest>(14, seed::kPair, seed::kBob),
         pair},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs parallel to c.spared: marks[i] belongs to spared[i], and the checking loop below
        // relies on that.
        std::vector<size_t> marks;
        for (Client *client : c.spared) {
            // Taken anew for each case, so that a message which reached somebody is blamed on the
            // case that sent it and not on those that follow.
            marks.push_back(client->mark());
        }
        // Relays answer nothing: the sender's fence ping tells when the
        // server is done with it.
        c.sender->send(*c.message);
        // Must come before the spared clients are examined. Otherwise the server might not have
        // handled the message yet, and silence would prove nothing.
        c.sender->drain();
        for (size_t i = 0; i < c.spared.size(); ++i) {
            // This drains the spared client too, because the sender's own ping says nothing about
            // bytes still travelling to others.
            const Messages reached = reachedSince(c.spared[i], marks[i]);
            EXPECT_TRUE(reached.empty()) << "reached member " << i << ":\n"
                                         << Client::describe(reached);
        }
    }

    // Nothing of it changed the call or the message the outsider named.
    EXPECT_EQ(world.server()->callManager()->numberOfCalls(), 1);
    // Looks the message up again instead of keeping the first object, so that the comparison sees
    // the engine's present state.
    EXPECT_EQ(world.engine()
                  ->textMessageEngine()
                  ->findTextMessageByTextMessageId(seed::kGeneralByAlice)
                  .properties()
                  .toByteArray(),
              readBefore);
}
