/*
 * Checks who is told what when a call starts, is accepted, ends or times out in CallManager. Tests
 * call the manager directly with user sessions, let settle() deliver everything sent, and then
 * read the events each connected client received. Received events are cleared between steps, so an
 * expectation covers only the latest step. Time is the fixture's m_now: a test moves it and calls
 * onTimer() to make a tick happen at a chosen moment. A call that was ended stays listed until a
 * tick, which several tests rely on.
 */
#include "ServerWorld.h"

#include <QDateTime>

#include <functional>

#include <gtest/gtest.h>

#include "CallAcceptedEvent.h"
#include "CallEndedEvent.h"
#include "CallManager.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "IncomingCallEvent.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "PushNotificationOptions.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"
#include "UserSession.h"
#include "WaitUntil.h"

using client_server_protocol::CallAcceptedEvent;
using client_server_protocol::CallEndedEvent;
using client_server_protocol::CallEndReason;
using client_server_protocol::IncomingCallEvent;
using server_world::ServerWorld;
using server_world::WorldClient;
namespace seed = engine_test::seed;

namespace {

// The id used by startRinging() and by endReasons() unless told otherwise; tests with a second
// call bring their own id.
const QByteArray kCallId = QByteArrayLiteral("call-1");
constexpr qint64 kRoomId = 77;

QList<CallEndReason> endReasons(const WorldClient *client, const QByteArray &callId = kCallId)
{
    // The reasons keep their order of arrival, so comparing with a one-element list checks the
    // number as well as the reason: an event sent twice gives two entries and fails.
    QList<CallEndReason> reasons;
    for (const CallEndedEvent &event : client->receivedOf<CallEndedEvent>()) {
        if (event.callId() == callId) {
            reasons.append(event.reason());
        }
    }
    return reasons;
}

int accepts(const WorldClient *client)
{
    // Counts accepts of every call id, unlike endReasons(). The cast lets the result be compared
    // with plain int literals.
    return int(client->receivedOf<CallAcceptedEvent>().size());
}

int rings(const WorldClient *client)
{
    return int(client->receivedOf<IncomingCallEvent>().size());
}

// Alice calls from one of her two connected sessions; Bob has two connected
// sessions; Carol is somebody else with one. The manager's clock is the
// test's.
class CallManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_now = QDateTime::currentMSecsSinceEpoch();
        // The lambda reads m_now at each call, so assigning m_now is enough to move the manager's
        // time. The manager's real timer still ticks, but no call ages while m_now stands still.
        calls()->setUtcMillisClock([this] { return m_now; });
        m_alice1 = m_world.createSession(seed::kAlice);
        m_alice2 = m_world.createSession(seed::kAlice);
        m_bob1 = m_world.createSession(seed::kBob);
        m_bob2 = m_world.createSession(seed::kBob);
        m_carol = m_world.createSession(seed::kCarol);
        m_alice1Client = m_world.connect(m_alice1);
        m_alice2Client = m_world.connect(m_alice2);
        m_bob1Client = m_world.connect(m_bob1);
        m_bob2Client = m_world.connect(m_bob2);
        m_carolClient = m_world.connect(m_carol);
        // Connecting clients causes messages of its own. They must have arrived before the clear,
        // or they would turn up in the first expectations of a test.
        ASSERT_TRUE(m_world.settle());
        m_world.clearReceived();
    }

    CallManager *calls() const { return m_world.server()->callManager(); }

    // Brings the default call from m_alice1 to the ringing state and leaves all clients with
    // nothing received. Returns what startCall() returned, so that tests can assert on it.
    bool startRinging()
    {
        const bool reached = calls()->startCall(m_alice1, kCallId, kRoomId, seed::kBob);
        EXPECT_TRUE(m_world.settle());
        EXPECT_EQ(rings(m_bob1Client), 1);
        EXPECT_EQ(rings(m_bob2Client), 1);
        m_world.clearReceived();
        return reached;
    }

    // True when, once everything sent so far has arrived, no client got any
    // call signalling since the last clear. Sessions coming and going tell
    // other things to other clients; those do not count here.
    bool settleAndExpectNothingMore()
    {
        if (!m_world.settle()) {
            return false;
        }
        for (const auto &client : m_world.clients()) {
            // All call ids count here, so signalling for some other call fails the check too.
            if (rings(client.get()) + accepts(client.get())
                    + client->receivedOf<CallEndedEvent>().size()
                > 0) {
                return false;
            }
        }
        return true;
    }

    void endSession(UserSession *session)
    {
        // deleteLater() only takes effect in the event loop, which settle() runs; the same call
        // then delivers what the session's end sent out. The pointer must not be used afterwards.
        session->deleteLater();
        ASSERT_TRUE(m_world.settle());
    }

    ServerWorld m_world;
    // Milliseconds since the epoch, as the manager's clock returns them.
    qint64 m_now = 0;
    // Plain pointers handed out by m_world; a session pointer is dead once endSession() was called
    // on it.
    UserSession *m_alice1 = nullptr;
    UserSession *m_alice2 = nullptr;
    UserSession *m_bob1 = nullptr;
    UserSession *m_bob2 = nullptr;
    UserSession *m_carol = nullptr;
    WorldClient *m_alice1Client = nullptr;
    WorldClient *m_alice2Client = nullptr;
    WorldClient *m_bob1Client = nullptr;
    WorldClient *m_bob2Client = nullptr;
    WorldClient *m_carolClient = nullptr;
};

TEST_F(CallManagerTest, StartRingsEveryConnectedSessionOfTheCalleeOnly)
{
    EXPECT_TRUE(calls()->startCall(m_alice1, kCallId, kRoomId, seed::kBob));
    ASSERT_TRUE(m_world.settle());
    for (const WorldClient *bob : {m_bob1Client, m_bob2Client}) {
        const QList<IncomingCallEvent> events = bob->receivedOf<IncomingCallEvent>();
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().callId(), kCallId);
        EXPECT_EQ(events.first().roomId(), kRoomId);
        EXPECT_EQ(events.first().callerUserId(), seed::kAlice);
    }
    // The caller's other device is not told, nor anybody else.
    EXPECT_EQ(m_alice1Client->received().size(), size_t(m_alice1Client->markers()));
    // Equal counts mean that nothing but markers arrived. This is stricter than
    // settleAndExpectNothingMore(), since a message of any kind would fail it.
    EXPECT_EQ(m_alice2Client->received().size(), size_t(m_alice2Client->markers()));
    EXPECT_EQ(m_carolClient->received().size(), size_t(m_carolClient->markers()));
    EXPECT_EQ(calls()->numberOfCalls(), 1);
}

TEST_F(CallManagerTest, DevicesWithoutConnectionAreRungByPushWhenTheyHaveACallToken)
{
    m_world.fixture().engine()->serverPropertyEngine()->setPushNotificationOptions(
        PushNotificationOptions(true));
    // Dave's devices: none connected.
    UserSession *android
        = m_world.createSession(seed::kDave, ClientType::Android, QStringLiteral("android-token"));
    UserSession *iosWithVoIp
        = m_world.createSession(seed::kDave, ClientType::iOS, QStringLiteral("ios-token"));
    iosWithVoIp->setVoIpDeviceToken(QStringLiteral("ios-voip-token"));
    // This iOS session has a message token but no VoIP token, so it must not be rung: three
    // devices, but two pushes expected below.
    m_world.createSession(seed::kDave, ClientType::iOS, QStringLiteral("only-message-token"));
    Q_UNUSED(android);

    // Captures from here on, so that only lines logged by startCall() are counted.
    LogCapture log;
    EXPECT_TRUE(calls()->startCall(m_alice1, kCallId, kRoomId, seed::kDave));
    // With no push service present, an attempted push shows only as this log line, so the lines
    // stand for the pushes.
    const QString pushed = QStringLiteral("Push notification not delivered, no push service:");
    EXPECT_EQ(log.count(pushed), 2);
    EXPECT_EQ(log.count(QStringLiteral("CallPushNotification(clientType=Android, callId=%1")
                            .arg(QString::fromLatin1(kCallId.toHex()))),
              1);
    EXPECT_EQ(log.count(QStringLiteral("CallPushNotification(clientType=iOS, callId=%1, roomId=%2, "
                                       "callerUserId=%3, calleeUserId=%4")
                            .arg(QString::fromLatin1(kCallId.toHex()))
                            .arg(kRoomId)
                            .arg(seed::kAlice)
                            .arg(seed::kDave)),
              1);
    // Being rung by push alone is enough for the call to be listed.
    EXPECT_EQ(calls()->numberOfCalls(), 1);
}

TEST_F(CallManagerTest, ACalleeNobodyCanReachIsNotCalled)
{
    struct Case
    {
        const char *name;
        qint64 calleeUserId;
        // Run just before the case's call, to give the callee its unreachable sessions.
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no session at all", server_world::kErin, [] {}},
        {"a desktop session without connection", seed::kDave,
         [this] { m_world.createSession(seed::kDave); }},
        {"a phone without any token", seed::kDave,
         [this] { m_world.createSession(seed::kDave, ClientType::Android); }},
    };
    // The sessions add up: in the last case Dave has both the desktop session and the phone.
    // Neither can be reached, so the result still holds.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The same id serves all cases because a refused call is never listed and so does not take
        // its id.
        EXPECT_FALSE(calls()->startCall(m_alice1, kCallId, kRoomId, c.calleeUserId));
        EXPECT_EQ(calls()->numberOfCalls(), 0);
    }
    EXPECT_TRUE(settleAndExpectNothingMore());
}

TEST_F(CallManagerTest, AcceptTellsTheCallerAndStopsTheCalleesOtherDevices)
{
    ASSERT_TRUE(startRinging());
    EXPECT_TRUE(calls()->acceptCall(m_bob1, kCallId));
    ASSERT_TRUE(m_world.settle());
    ASSERT_EQ(m_alice1Client->receivedOf<CallAcceptedEvent>().size(), 1);
    EXPECT_EQ(m_alice1Client->receivedOf<CallAcceptedEvent>().first().callId(), kCallId);
    // The accepting device learns the outcome from the return value, so only Bob's other device
    // gets an event.
    EXPECT_EQ(endReasons(m_bob2Client), QList<CallEndReason> {CallEndReason::AnsweredElsewhere});
    EXPECT_TRUE(endReasons(m_bob1Client).isEmpty());
    EXPECT_EQ(accepts(m_alice2Client), 0);
    m_world.clearReceived();

    // Once accepted, a repeat is a success that changes nothing.
    EXPECT_TRUE(calls()->acceptCall(m_bob1, kCallId));
    // The repeat succeeds even from the device that was just told the call was answered elsewhere.
    EXPECT_TRUE(calls()->acceptCall(m_bob2, kCallId));
    EXPECT_TRUE(settleAndExpectNothingMore());
}

TEST_F(CallManagerTest, DeclineTellsTheCallerAndTheDeclinersOtherDevices)
{
    ASSERT_TRUE(startRinging());
    // endCall() serves for every way of hanging up, and the reason follows from who ends and when:
    // the callee while ringing declines, the caller while ringing cancels, and either side after
    // an accept gives RemoteEnded.
    calls()->endCall(m_bob2, kCallId);
    ASSERT_TRUE(m_world.settle());
    EXPECT_EQ(endReasons(m_alice1Client), QList<CallEndReason> {CallEndReason::Declined});
    EXPECT_EQ(endReasons(m_bob1Client), QList<CallEndReason> {CallEndReason::DeclinedElsewhere});
    EXPECT_TRUE(endReasons(m_bob2Client).isEmpty());
    EXPECT_TRUE(endReasons(m_alice2Client).isEmpty());
    m_world.clearReceived();

    // Ended: neither an accept nor another end does anything, and the next
    // tick lets the call go.
    EXPECT_FALSE(calls()->acceptCall(m_bob1, kCallId));
    calls()->endCall(m_bob1, kCallId);
    EXPECT_TRUE(settleAndExpectNothingMore());
    // The declined call is still listed here; only the tick below removes it.
    EXPECT_EQ(calls()->numberOfCalls(), 1);
    calls()->onTimer();
    EXPECT_EQ(calls()->numberOfCalls(), 0);
}

TEST_F(CallManagerTest, TheCallerCancelsFromAnyOfItsDevices)
{
    ASSERT_TRUE(startRinging());
    calls()->endCall(m_alice2, kCallId);
    ASSERT_TRUE(m_world.settle());
    EXPECT_EQ(endReasons(m_bob1Client), QList<CallEndReason> {CallEndReason::Canceled});
    EXPECT_EQ(endReasons(m_bob2Client), QList<CallEndReason> {CallEndReason::Canceled});
    // The device that placed the call is not told when the caller's other device cancels it.
    EXPECT_TRUE(endReasons(m_alice1Client).isEmpty());
    EXPECT_TRUE(endReasons(m_alice2Client).isEmpty());
}

TEST_F(CallManagerTest, EndingAnAcceptedCallTellsTheOtherSide)
{
    struct Case
    {
        const char *name;
        UserSession *ender;
        WorldClient *told;
    };
    // Built inside the test body, since the session and client pointers are null until SetUp() has
    // run.
    const Case cases[] = {
        {"the caller's other device", m_alice2, m_bob1Client},
        {"the calling device", m_alice1, m_bob1Client},
        {"the accepting device", m_bob1, m_alice1Client},
        // The callee's user ends it, whichever device: the caller hears.
        {"the callee's other device", m_bob2, m_alice1Client},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh id, from accepted-1 to accepted-4, because the ended call of the
        // case before may still be listed and would block its id.
        const QByteArray callId = "accepted-" + QByteArray::number(++n);
        ASSERT_TRUE(calls()->startCall(m_alice1, callId, kRoomId, seed::kBob));
        ASSERT_TRUE(calls()->acceptCall(m_bob1, callId));
        ASSERT_TRUE(m_world.settle());
        // Drops the accept event and the AnsweredElsewhere sent to m_bob2Client, which would
        // otherwise be counted as an end of this call.
        m_world.clearReceived();

        calls()->endCall(c.ender, callId);
        ASSERT_TRUE(m_world.settle());
        for (const auto &client : m_world.clients()) {
            // Exactly one client hears of the end: the calling device or the accepting one,
            // whichever is on the other side. The ender's own other devices hear nothing.
            const QList<CallEndReason> expected = client.get() == c.told
                ? QList<CallEndReason> {CallEndReason::RemoteEnded}
                : QList<CallEndReason> {};
            EXPECT_EQ(endReasons(client.get(), callId), expected);
        }
    }
}

TEST_F(CallManagerTest, AnUnansweredCallEndsBetweenSixtyAndSixtyOneSeconds)
{
    // Both moments below are measured from here, since m_now itself is moved.
    const qint64 start = m_now;
    ASSERT_TRUE(startRinging());

    // An age of exactly the timeout does not end the call yet; one millisecond more, as in the
    // second step, does.
    m_now = start + CallManager::kUnansweredCallTimeoutMillis;
    calls()->onTimer();
    EXPECT_TRUE(settleAndExpectNothingMore());
    EXPECT_EQ(calls()->numberOfCalls(), 1);

    m_now = start + CallManager::kUnansweredCallTimeoutMillis + 1;
    calls()->onTimer();
    ASSERT_TRUE(m_world.settle());
    for (WorldClient *told : {m_alice1Client, m_bob1Client, m_bob2Client}) {
        EXPECT_EQ(endReasons(told), QList<CallEndReason> {CallEndReason::Unanswered});
    }
    EXPECT_TRUE(endReasons(m_alice2Client).isEmpty());
    // Unlike a call ended by a user, a timed-out one needs no further onTimer() from the test to
    // leave the list.
    EXPECT_EQ(calls()->numberOfCalls(), 0);
}

TEST_F(CallManagerTest, TheManagersOwnTimerEndsUnansweredCalls)
{
    ASSERT_TRUE(startRinging());
    // Only the clock moves and the test never calls onTimer(), so the list can become empty only
    // through the manager's own timer, which runs while waitUntil() serves the event loop.
    m_now += CallManager::kUnansweredCallTimeoutMillis + 1;
    // The timer ticks every second on its own.
    ASSERT_TRUE(waitUntil([this] { return calls()->numberOfCalls() == 0; }));
    ASSERT_TRUE(m_world.settle());
    EXPECT_EQ(endReasons(m_alice1Client), QList<CallEndReason> {CallEndReason::Unanswered});
    EXPECT_EQ(endReasons(m_bob2Client), QList<CallEndReason> {CallEndReason::Unanswered});
}

TEST_F(CallManagerTest, AnUnansweredCallerWithoutConnectionIsSkippedWithAWarning)
{
    // A phone is used because its session outlives its connection. If the session ended as well,
    // that alone would end the call before the timeout.
    UserSession *phone
        = m_world.createSession(seed::kAlice, ClientType::Android, QStringLiteral("token"));
    WorldClient *phoneClient = m_world.connect(phone);
    const qint64 start = m_now;
    // startRinging() always calls from m_alice1, so this call is started by hand.
    ASSERT_TRUE(calls()->startCall(phone, kCallId, kRoomId, seed::kBob));
    // The phone keeps its session after its connection went.
    ASSERT_TRUE(m_world.disconnect(phoneClient));
    m_world.clearReceived();

    // Begins after the disconnect, so the one warning expected below comes from the timeout and
    // not from the lost connection.
    LogCapture log;
    m_now = start + CallManager::kUnansweredCallTimeoutMillis + 1;
    calls()->onTimer();
    ASSERT_TRUE(m_world.settle());
    EXPECT_EQ(log.count(QStringLiteral("Unable to send CallEndedEvent (connection not found)")), 1);
    // The missing caller must not keep the callee's devices from being told.
    EXPECT_EQ(endReasons(m_bob1Client), QList<CallEndReason> {CallEndReason::Unanswered});
    EXPECT_EQ(endReasons(m_bob2Client), QList<CallEndReason> {CallEndReason::Unanswered});
}

TEST_F(CallManagerTest, OnlyTheCalleeMayAcceptAndOnlyThePartiesMayEnd)
{
    ASSERT_TRUE(startRinging());
    LogCapture log;
    // Carol is not in the call; the caller cannot accept its own call.
    EXPECT_FALSE(calls()->acceptCall(m_carol, kCallId));
    EXPECT_FALSE(calls()->acceptCall(m_alice2, kCallId));
    calls()->endCall(m_carol, kCallId);
    // The three refused attempts together leave exactly one such line.
    EXPECT_EQ(log.count(QStringLiteral("Call not found")), 1);
    EXPECT_TRUE(settleAndExpectNothingMore());

    // The call is untouched: Bob still takes it.
    EXPECT_TRUE(calls()->acceptCall(m_bob2, kCallId));
    ASSERT_TRUE(m_world.settle());
    // The accept goes to the calling device as usual. startRinging() cleared the earlier events,
    // so the count of one belongs to this accept.
    EXPECT_EQ(accepts(m_alice1Client), 1);
}

TEST_F(CallManagerTest, UnknownAndRepeatedCallIdsAreRefused)
{
    EXPECT_FALSE(calls()->acceptCall(m_bob1, kCallId));
    // Placed after the refused accept, so only the line from endCall() is counted.
    LogCapture log;
    calls()->endCall(m_bob1, kCallId);
    EXPECT_EQ(log.count(QStringLiteral("Call not found")), 1);

    ASSERT_TRUE(startRinging());
    // The id of a listed call is taken, also for another pair of users.
    EXPECT_FALSE(calls()->startCall(m_alice1, kCallId, kRoomId, seed::kBob));
    // The id alone decides, whoever the caller and callee are.
    EXPECT_FALSE(calls()->startCall(m_carol, kCallId, kRoomId, seed::kAlice));
    EXPECT_TRUE(settleAndExpectNothingMore());
    EXPECT_EQ(calls()->numberOfCalls(), 1);
    // Still taken while the ended call waits for the tick, free after it.
    calls()->endCall(m_alice1, kCallId);
    // Ending a call does not free its id at once; the tick on the next line does.
    EXPECT_FALSE(calls()->startCall(m_alice1, kCallId, kRoomId, seed::kBob));
    calls()->onTimer();
    EXPECT_TRUE(calls()->startCall(m_alice1, kCallId, kRoomId, seed::kBob));
}

TEST_F(CallManagerTest, AnAcceptThatFindsTheCallerUnreachableStopsEveryRing)
{
    UserSession *phone
        = m_world.createSession(seed::kAlice, ClientType::iOS, QStringLiteral("token"));
    WorldClient *phoneClient = m_world.connect(phone);
    const qint64 start = m_now;
    ASSERT_TRUE(calls()->startCall(phone, kCallId, kRoomId, seed::kBob));
    // Only the connection goes. The phone's session stays, so the call is still pending when Bob
    // accepts.
    ASSERT_TRUE(m_world.disconnect(phoneClient));
    ASSERT_TRUE(m_world.settle());
    m_world.clearReceived();

    // The accept fails because the caller cannot be told. Bob's accepting device learns that from
    // the return value, and his other device gets an event to stop ringing.
    EXPECT_FALSE(calls()->acceptCall(m_bob1, kCallId));
    ASSERT_TRUE(m_world.settle());
    EXPECT_EQ(endReasons(m_bob2Client), QList<CallEndReason> {CallEndReason::Canceled});
    EXPECT_TRUE(endReasons(m_bob1Client).isEmpty());
    m_world.clearReceived();

    // Ended, so the minute passing adds nothing.
    m_now = start + CallManager::kUnansweredCallTimeoutMillis + 1;
    calls()->onTimer();
    EXPECT_TRUE(settleAndExpectNothingMore());
    EXPECT_EQ(calls()->numberOfCalls(), 0);
}

TEST_F(CallManagerTest, TheCallersSessionEndingEndsItsCalls)
{
    const QByteArray acceptedId = QByteArrayLiteral("accepted");
    ASSERT_TRUE(startRinging());
    // A second call between the same two users may run beside the ringing one. It is accepted, so
    // the session's end meets one pending and one accepted call.
    ASSERT_TRUE(calls()->startCall(m_alice1, acceptedId, kRoomId, seed::kBob));
    ASSERT_TRUE(calls()->acceptCall(m_bob2, acceptedId));
    ASSERT_TRUE(m_world.settle());
    m_world.clearReceived();

    endSession(m_alice1);
    // The pending call ends as Canceled on every device it rang.
    EXPECT_EQ(endReasons(m_bob1Client), QList<CallEndReason> {CallEndReason::Canceled});
    EXPECT_EQ(endReasons(m_bob2Client), QList<CallEndReason> {CallEndReason::Canceled});
    // The accepted call ends as RemoteEnded, and only for the device that took it. m_bob2Client
    // gets an event for each of the two calls, which is why the reasons are read by call id.
    EXPECT_EQ(endReasons(m_bob2Client, acceptedId),
              QList<CallEndReason> {CallEndReason::RemoteEnded});
    EXPECT_TRUE(endReasons(m_bob1Client, acceptedId).isEmpty());
    calls()->onTimer();
    EXPECT_EQ(calls()->numberOfCalls(), 0);
}

TEST_F(CallManagerTest, TheAcceptingSessionEndingEndsTheCallButOtherCalleeSessionsDoNot)
{
    ASSERT_TRUE(startRinging());
    ASSERT_TRUE(calls()->acceptCall(m_bob1, kCallId));
    ASSERT_TRUE(m_world.settle());
    m_world.clearReceived();

    // Bob's idle session has to go first: once the accepting one ends, the call is over and there
    // would be nothing left to show.
    endSession(m_bob2);
    EXPECT_TRUE(settleAndExpectNothingMore());
    endSession(m_bob1);
    // The calling device hears the same reason as when the callee hangs up.
    EXPECT_EQ(endReasons(m_alice1Client), QList<CallEndReason> {CallEndReason::RemoteEnded});
    EXPECT_TRUE(endReasons(m_alice2Client).isEmpty());
    calls()->onTimer();
    EXPECT_EQ(calls()->numberOfCalls(), 0);
}

TEST_F(CallManagerTest, APendingCallOutlivesTheEndOfARungSession)
{
    ASSERT_TRUE(startRinging());
    // One of the two ringing devices goes away. The callee can still be reached on the other, so
    // neither the caller nor that device is told anything.
    endSession(m_bob1);
    EXPECT_TRUE(settleAndExpectNothingMore());
    // Shows that the call was really still pending and not just silent.
    EXPECT_TRUE(calls()->acceptCall(m_bob2, kCallId));
}

TEST_F(CallManagerTest, LogsNameSessionsByTheirHashOnly)
{
    // Captures a whole call, from start through accept to end, so that the log lines of each step
    // are searched.
    LogCapture log;
    ASSERT_TRUE(calls()->startCall(m_alice1, kCallId, kRoomId, seed::kBob));
    ASSERT_TRUE(calls()->acceptCall(m_bob1, kCallId));
    calls()->endCall(m_bob1, kCallId);
    const QString logs = log.messages().join(QLatin1Char('\n'));
    // The sessions that took part: the caller, the device that accepted and the one that was only
    // rung.
    for (const UserSession *session : {m_alice1, m_bob1, m_bob2}) {
        // The id is looked for both as hex and as plain text, since either form would give it
        // away.
        EXPECT_FALSE(logs.contains(QString::fromLatin1(session->userSessionId().toHex())));
        EXPECT_FALSE(logs.contains(QString::fromLatin1(session->userSessionId())));
        // The hash has to appear; without this, logs that name no session at all would also pass
        // the two checks above.
        EXPECT_TRUE(logs.contains(QString::fromLatin1(session->userSessionIdHash().toHex())));
    }
}

} // namespace
