// Calls, screen and camera frames, key-frame requests, remote-control grants,
// intercom summaries and presence, driven by real TLS clients against a whole
// server.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSize>

#include "AcceptCallRequest.h"
#include "CallAcceptedEvent.h"
#include "CallEndedEvent.h"
#include "CallManager.h"
#include "EndCallRequest.h"
#include "EngineErrorTexts.h"
#include "IncomingCallEvent.h"
#include "KeyFrameForScreenSharingRequiredEvent.h"
#include "KeyFrameForScreenSharingRequiredRequest.h"
#include "PresenceStatusesRequest.h"
#include "PresenceStatusesResponse.h"
#include "RemoteControlAccessKeeper.h"
#include "RemoteControlEnabledEvent.h"
#include "RequestWorld.h"
#include "ScreenVideoFrameEvent.h"
#include "SendScreenVideoFrameRequest.h"
#include "SetRemoteControlEnabledRequest.h"
#include "SetUserSessionSettingsRequest.h"
#include "StartCallRequest.h"
#include "SvcVideoFrame.h"
#include "SvcVideoFrameEvent.h"
#include "SvcVideoFrameLayer.h"
#include "TransmitSvcVideoFrameRequest.h"
#include "TransmitSvcVideoFrameResponse.h"
#include "UserIntercomSummariesRequest.h"
#include "UserIntercomSummariesResponse.h"
#include "UserIntercomSummary.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserSessionSettings.h"

using namespace client_server_protocol;
using request_world::Client;
using request_world::countOf;
using request_world::Messages;
using request_world::sessionOf;
using request_world::World;
namespace seed = engine_test::seed;

namespace {

SvcVideoFrame keyFrame(int sequenceNumber)
{
    return SvcVideoFrame(sequenceNumber, true,
                         {SvcVideoFrameLayer(QSize(320, 180), 0, QByteArray("base-layer")),
                          SvcVideoFrameLayer(QSize(640, 360), 1, QByteArray("upper-layer"))},
                         QSize(640, 360));
}

// Tells the session whether its own frames come back to it.
void setEcho(Client *client, bool screenSharing, bool video)
{
    const auto answer = client->request<SetUserSessionSettingsResponse>(
        SetUserSessionSettingsRequest(70, UserSessionSettings(false, screenSharing, video)));
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->error().errorCode() == ResponseErrorCode::NoError)
        << answer->error().toString().toStdString();
}

} // namespace

TEST(CallMediaPresenceRequestHandlersTest, ScreenFramesSpareOnlyTheSendingSessionUnlessEchoIsOn)
{
    World world;
    Client *sharer = world.loggedIn("alice");
    Client *sharersOtherDevice = world.loggedIn("alice");
    Client *viewer = world.loggedIn("bob");
    Client *outsider = world.loggedIn("carol");

    const QByteArray frameBytes("\x00\x01frame\xff", 8);
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "with echo" : "without echo");
        setEcho(sharer, echo, false);
        const size_t otherMark = sharersOtherDevice->mark();
        const size_t viewerMark = viewer->mark();
        const size_t outsiderMark = outsider->mark();
        const Messages back
            = sharer->exchange(SendScreenVideoFrameRequest(1, seed::kPair, frameBytes));
        ASSERT_EQ(countOf<SendScreenVideoFrameResponse>(back), 1) << Client::describe(back);

        for (Client *receiver : {viewer, sharersOtherDevice}) {
            const auto frame = receiver->waitFor<ScreenVideoFrameEvent>(
                receiver == viewer ? viewerMark : otherMark);
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->roomId(), seed::kPair);
            EXPECT_EQ(frame->screenPublisherUserId(), seed::kAlice);
            EXPECT_EQ(frame->screenVideoFrameData(), frameBytes);
        }
        EXPECT_EQ(countOf<ScreenVideoFrameEvent>(back), echo ? 1 : 0) << Client::describe(back);
        outsider->drain();
        EXPECT_EQ(countOf<ScreenVideoFrameEvent>(outsider->receivedSince(outsiderMark)), 0);
        sharersOtherDevice->drain();
        viewer->drain();
    }
}

TEST(CallMediaPresenceRequestHandlersTest, SvcFramesReachOnlyWatchersOfTheStreamingRooms)
{
    World world;
    Client *streamer = world.loggedIn("alice");
    Client *watcher = world.loggedIn("bob");
    Client *elsewhere = world.loggedIn("bob");
    // The summaries are set on the sessions directly: what the user may use
    // is another handler's business.
    sessionOf(world, streamer)
        ->setUserIntercomSummary(
            UserIntercomSummary(seed::kAlice, {}, {}, {seed::kPair}, {seed::kPair}));
    sessionOf(world, watcher)
        ->setUserIntercomSummary(UserIntercomSummary(seed::kBob, {}, {}, {seed::kPair}, {}));
    // Bob's other device is in the pair too but watches only the general
    // room, where alice does not stream.
    sessionOf(world, elsewhere)
        ->setUserIntercomSummary(UserIntercomSummary(seed::kBob, {}, {}, {seed::kGeneral}, {}));

    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "with echo" : "without echo");
        setEcho(streamer, false, echo);
        const size_t watcherMark = watcher->mark();
        const size_t elsewhereMark = elsewhere->mark();
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const Messages back = streamer->exchange(TransmitSvcVideoFrameRequest(2, keyFrame(7)));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        std::shared_ptr<TransmitSvcVideoFrameResponse> answer;
        for (const auto &message : back) {
            if (auto typed = std::dynamic_pointer_cast<TransmitSvcVideoFrameResponse>(message)) {
                answer = typed;
            }
        }
        ASSERT_TRUE(answer) << Client::describe(back);
        EXPECT_GE(answer->serverUtcTimestampInMillis(), before);
        EXPECT_LE(answer->serverUtcTimestampInMillis(), after);
        EXPECT_EQ(countOf<SvcVideoFrameEvent>(back), echo ? 1 : 0) << Client::describe(back);

        const auto frame = watcher->waitFor<SvcVideoFrameEvent>(watcherMark);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->svcVideoFrame().sequenceNumber(), 7);
        elsewhere->drain();
        EXPECT_EQ(countOf<SvcVideoFrameEvent>(elsewhere->receivedSince(elsewhereMark)), 0);
        watcher->drain();
    }

    // Nothing to stream to: nobody is asked, the time still comes back.
    const size_t watcherMark = watcher->mark();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const auto answer = elsewhere->request<TransmitSvcVideoFrameResponse>(
        TransmitSvcVideoFrameRequest(3, keyFrame(8)));
    ASSERT_TRUE(answer);
    EXPECT_GE(answer->serverUtcTimestampInMillis(), before);
    watcher->drain();
    EXPECT_EQ(countOf<SvcVideoFrameEvent>(watcher->receivedSince(watcherMark)), 0);
}

TEST(CallMediaPresenceRequestHandlersTest, KeyFrameRequestReachesEverySessionOfThePublisherOnly)
{
    World world;
    Client *publisher = world.loggedIn("alice");
    Client *publishersOtherDevice = world.loggedIn("alice");
    Client *viewer = world.loggedIn("bob");

    const size_t marks[] = {publisher->mark(), publishersOtherDevice->mark()};
    const Messages back
        = viewer->exchange(KeyFrameForScreenSharingRequiredRequest(4, seed::kPair, seed::kAlice));
    EXPECT_EQ(countOf<KeyFrameForScreenSharingRequiredResponse>(back), 1);
    EXPECT_EQ(countOf<KeyFrameForScreenSharingRequiredEvent>(back), 0);
    int i = 0;
    for (Client *receiver : {publisher, publishersOtherDevice}) {
        const auto event = receiver->waitFor<KeyFrameForScreenSharingRequiredEvent>(marks[i++]);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->roomId(), seed::kPair);
    }
}

// Only a member may ask a member of the same room for key frames; anyone
// else is answered with the missing membership and reaches nobody.
TEST(CallMediaPresenceRequestHandlersTest, KeyFrameRequestNeedsViewerAndPublisherInTheRoom)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    Client *carol = world.loggedIn("carol");
    Client *dave = world.loggedIn("dave");
    struct Case
    {
        const char *name;
        Client *viewer;
        qint64 viewerId;
        qint64 roomId;
        qint64 publisherId;
        Client *publisher;
        // The user whose membership is missing, 0 when none is.
        qint64 outsiderId;
    };
    const Case cases[] = {
        {"viewer in no room", dave, seed::kDave, seed::kGeneral, seed::kAlice, alice, seed::kDave},
        {"viewer not in the room", carol, seed::kCarol, seed::kPair, seed::kAlice, alice,
         seed::kCarol},
        {"publisher not in the room", bob, seed::kBob, seed::kGeneral, seed::kDave, dave,
         seed::kDave},
        {"missing room", bob, seed::kBob, seed::kMissing, seed::kAlice, alice, seed::kBob},
        {"both in the room", carol, seed::kCarol, seed::kGeneral, seed::kBob, bob, 0},
    };
    qint32 requestId = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t mark = c.publisher->mark();
        const auto answer = c.viewer->request<KeyFrameForScreenSharingRequiredResponse>(
            KeyFrameForScreenSharingRequiredRequest(requestId++, c.roomId, c.publisherId));
        ASSERT_TRUE(answer);
        c.publisher->drain();
        const int events
            = countOf<KeyFrameForScreenSharingRequiredEvent>(c.publisher->receivedSince(mark));
        if (c.outsiderId == 0) {
            EXPECT_EQ(answer->error(), ResponseError());
            EXPECT_EQ(events, 1);
        } else {
            EXPECT_EQ(answer->error(),
                      ResponseError(userToRoomRelationNotFoundText(c.outsiderId, c.roomId)));
            EXPECT_EQ(events, 0);
        }
    }
}

// A grant of control reaches only members of the room, and only a member
// grants there; a grant that leaves nobody withdraws what was granted.
TEST(CallMediaPresenceRequestHandlersTest, RemoteControlIsGrantedOnlyAmongTheRoomsMembers)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    Client *carol = world.loggedIn("carol");
    Client *dave = world.loggedIn("dave");
    RemoteControlAccessKeeper *alicesKeeper = sessionOf(world, alice)->remoteControlAccessKeeper();
    RemoteControlAccessKeeper *davesKeeper = sessionOf(world, dave)->remoteControlAccessKeeper();

    size_t marks[] = {bob->mark(), carol->mark(), dave->mark()};
    ASSERT_TRUE(alice->request<SetRemoteControlEnabledResponse>(
        SetRemoteControlEnabledRequest(7, seed::kPair, {seed::kBob, seed::kCarol, seed::kDave})));
    const auto event = bob->waitFor<RemoteControlEnabledEvent>(marks[0]);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->enabledUserIds(), QVector<qint64>({seed::kBob}));
    carol->drain();
    dave->drain();
    EXPECT_EQ(countOf<RemoteControlEnabledEvent>(carol->receivedSince(marks[1])), 0);
    EXPECT_EQ(countOf<RemoteControlEnabledEvent>(dave->receivedSince(marks[2])), 0);
    EXPECT_TRUE(alicesKeeper->hasRemoteControlAccess(seed::kBob, seed::kPair));
    EXPECT_FALSE(alicesKeeper->hasRemoteControlAccess(seed::kCarol, seed::kPair));
    EXPECT_FALSE(alicesKeeper->hasRemoteControlAccess(seed::kDave, seed::kPair));

    // Dave is in no room: his grants in the general room reach nobody.
    const size_t aliceMark = alice->mark();
    marks[0] = bob->mark();
    ASSERT_TRUE(dave->request<SetRemoteControlEnabledResponse>(
        SetRemoteControlEnabledRequest(8, seed::kGeneral, {seed::kAlice, seed::kBob})));
    alice->drain();
    bob->drain();
    EXPECT_EQ(countOf<RemoteControlEnabledEvent>(alice->receivedSince(aliceMark)), 0);
    EXPECT_EQ(countOf<RemoteControlEnabledEvent>(bob->receivedSince(marks[0])), 0);
    EXPECT_FALSE(davesKeeper->hasRemoteControlAccess(seed::kAlice, seed::kGeneral));
    EXPECT_FALSE(davesKeeper->hasRemoteControlAccess(seed::kBob, seed::kGeneral));

    // Naming only outsiders takes the member's grant back.
    marks[0] = bob->mark();
    ASSERT_TRUE(alice->request<SetRemoteControlEnabledResponse>(
        SetRemoteControlEnabledRequest(9, seed::kPair, {seed::kDave})));
    const auto withdrawn = bob->waitFor<RemoteControlEnabledEvent>(marks[0]);
    ASSERT_TRUE(withdrawn);
    EXPECT_TRUE(withdrawn->enabledUserIds().isEmpty());
    EXPECT_FALSE(alicesKeeper->hasRemoteControlAccess(seed::kBob, seed::kPair));
}

TEST(CallMediaPresenceRequestHandlersTest, RemoteControlGrantsAreKeptByTheSharersSession)
{
    World world;
    Client *sharer = world.loggedIn("alice");
    Client *grantee = world.loggedIn("bob");
    RemoteControlAccessKeeper *keeper = sessionOf(world, sharer)->remoteControlAccessKeeper();

    size_t mark = grantee->mark();
    const auto granted = sharer->request<SetRemoteControlEnabledResponse>(
        SetRemoteControlEnabledRequest(5, seed::kPair, {seed::kBob}));
    ASSERT_TRUE(granted);
    EXPECT_TRUE(granted->error().errorCode() == ResponseErrorCode::NoError);
    const auto event = grantee->waitFor<RemoteControlEnabledEvent>(mark);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->allowerUserId(), seed::kAlice);
    EXPECT_EQ(event->roomId(), seed::kPair);
    EXPECT_EQ(event->enabledUserIds(), QVector<qint64>({seed::kBob}));
    EXPECT_TRUE(keeper->hasRemoteControlAccess(seed::kBob, seed::kPair));
    EXPECT_FALSE(keeper->hasRemoteControlAccess(seed::kBob, seed::kGeneral));
    EXPECT_FALSE(keeper->hasRemoteControlAccess(seed::kCarol, seed::kPair));

    mark = grantee->mark();
    ASSERT_TRUE(sharer->request<SetRemoteControlEnabledResponse>(
        SetRemoteControlEnabledRequest(6, seed::kPair, {})));
    const auto revoked = grantee->waitFor<RemoteControlEnabledEvent>(mark);
    ASSERT_TRUE(revoked);
    EXPECT_TRUE(revoked->enabledUserIds().isEmpty());
    EXPECT_FALSE(keeper->hasRemoteControlAccess(seed::kBob, seed::kPair));
}

TEST(CallMediaPresenceRequestHandlersTest, CallIsStartedAcceptedAndEndedBetweenTwoClients)
{
    World world;
    Client *caller = world.loggedIn("alice");
    Client *callee = world.loggedIn("bob");
    const QByteArray callId("call-\x01\x02", 7);

    size_t mark = callee->mark();
    const auto started
        = caller->request<StartCallResponse>(StartCallRequest(10, callId, seed::kPair, seed::kBob));
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->error().errorCode() == ResponseErrorCode::NoError)
        << started->error().toString().toStdString();
    const auto ringing = callee->waitFor<IncomingCallEvent>(mark);
    ASSERT_TRUE(ringing);
    EXPECT_EQ(ringing->callId(), callId);
    EXPECT_EQ(ringing->roomId(), seed::kPair);
    EXPECT_EQ(ringing->callerUserId(), seed::kAlice);
    EXPECT_EQ(world.server()->callManager()->numberOfCalls(), 1);

    mark = caller->mark();
    const auto accepted = callee->request<AcceptCallResponse>(AcceptCallRequest(11, callId));
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->error().errorCode() == ResponseErrorCode::NoError)
        << accepted->error().toString().toStdString();
    const auto acceptedEvent = caller->waitFor<CallAcceptedEvent>(mark);
    ASSERT_TRUE(acceptedEvent);
    EXPECT_EQ(acceptedEvent->callId(), callId);

    mark = caller->mark();
    const auto ended = callee->request<EndCallResponse>(EndCallRequest(12, callId));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->error().errorCode() == ResponseErrorCode::NoError);
    const auto endedEvent = caller->waitFor<CallEndedEvent>(mark);
    ASSERT_TRUE(endedEvent);
    EXPECT_EQ(endedEvent->callId(), callId);

    // The call is over: accepting it again finds no caller; ending it again
    // is quietly fine.
    const auto lateAccept = callee->request<AcceptCallResponse>(AcceptCallRequest(13, callId));
    ASSERT_TRUE(lateAccept);
    EXPECT_EQ(lateAccept->error().errorText(),
              QStringLiteral("Network connection to the caller was lost"));
    const auto lateEnd = caller->request<EndCallResponse>(EndCallRequest(14, callId));
    ASSERT_TRUE(lateEnd);
    EXPECT_TRUE(lateEnd->error().errorCode() == ResponseErrorCode::NoError);
}

TEST(CallMediaPresenceRequestHandlersTest, CallToSomeoneOutsideTheRoomOrOfflineIsRefused)
{
    World world;
    Client *caller = world.loggedIn("alice");
    Client *outsider = world.loggedIn("carol");

    // Carol shares the general room with alice but is no member of the pair.
    const size_t mark = outsider->mark();
    const auto refused = caller->request<StartCallResponse>(
        StartCallRequest(20, QByteArray("c1"), seed::kPair, seed::kCarol));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->error().errorText(),
              userToRoomRelationNotFoundText(seed::kCarol, seed::kPair));
    outsider->drain();
    EXPECT_EQ(countOf<IncomingCallEvent>(outsider->receivedSince(mark)), 0);
    EXPECT_EQ(world.server()->callManager()->numberOfCalls(), 0);

    // Bob is a member but has no session to ring.
    const auto unreachable = caller->request<StartCallResponse>(
        StartCallRequest(21, QByteArray("c2"), seed::kPair, seed::kBob));
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->error().errorText(),
              QStringLiteral("No network connection to the callee"));
    EXPECT_EQ(world.server()->callManager()->numberOfCalls(), 0);
}

TEST(CallMediaPresenceRequestHandlersTest, PresenceCoversRoomPeersOrEveryoneForAdministrators)
{
    World world;
    struct Case
    {
        QString userName;
        QList<qint64> expectedIds;
    };
    const Case cases[] = {
        {QStringLiteral("alice"), {seed::kAlice, seed::kBob, seed::kCarol}},
        {QStringLiteral("bob"), {seed::kAlice, seed::kBob, seed::kCarol}},
        // Dave is in no room and sees nobody but himself.
        {QStringLiteral("dave"), {seed::kDave}},
        // The administrator shares no room with anyone and still sees all.
        {request_world::kAdminName,
         {seed::kAlice, seed::kBob, seed::kCarol, seed::kDave, request_world::kAdmin}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.userName.toStdString());
        Client *client = world.loggedIn(c.userName);
        const auto answer = client->request<PresenceStatusesResponse>(PresenceStatusesRequest(30));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->onlineStatuses().keys(), c.expectedIds);
    }
}

TEST(CallMediaPresenceRequestHandlersTest, IntercomSummariesOfRoomPeersInIdOrder)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    const UserIntercomSummary bobsSummary(seed::kBob, {seed::kPair}, {seed::kPair},
                                          {seed::kGeneral}, {});
    sessionOf(world, bob)->setUserIntercomSummary(bobsSummary);

    const auto answer
        = alice->request<UserIntercomSummariesResponse>(UserIntercomSummariesRequest(40));
    ASSERT_TRUE(answer);
    const QList<UserIntercomSummary> &summaries = answer->userIntercomSummaries();
    ASSERT_EQ(summaries.size(), 3);
    EXPECT_EQ(summaries.at(1), bobsSummary);

    const auto lonely = world.loggedIn("dave")->request<UserIntercomSummariesResponse>(
        UserIntercomSummariesRequest(41));
    ASSERT_TRUE(lonely);
    ASSERT_EQ(lonely->userIntercomSummaries().size(), 1);
    EXPECT_EQ(lonely->userIntercomSummaries().at(0).userId(), seed::kDave);
}
