#include "ServerWorld.h"

#include <gtest/gtest.h>

#include "EngineSeed.h"
#include "QuorixServer.h"
#include "SvcVideoFrame.h"
#include "SvcVideoFrameEvent.h"
#include "SvcVideoFrameEventConfirmationCommand.h"
#include "SvcVideoQualityManager.h"
#include "UserSession.h"

using client_server_protocol::SvcVideoFrameEvent;
using client_server_protocol::SvcVideoFrameEventConfirmationCommand;
using server_world::ServerWorld;
namespace seed = engine_test::seed;

namespace {

// The client's clock runs this far from the server's; only differences
// within one clock may matter.
constexpr qint64 kClientClockOffset = 123456789;

SvcVideoFrame frameWithLayers(int layerCount, int sequenceNumber = 7)
{
    QList<SvcVideoFrameLayer> layers;
    for (int i = 0; i < layerCount; ++i) {
        layers.append(
            SvcVideoFrameLayer(QSize(160 << i, 90 << i), i, QByteArray(100 * (i + 1), 'v')));
    }
    return SvcVideoFrame(sequenceNumber, sequenceNumber % 2 == 0, layers, QSize(640, 360));
}

// A receiver's manager on the test's clock (the steady and the wall clock
// move together here), fed by Bob's and Carol's sessions.
class SvcVideoQualityManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_bob = m_world.createSession(seed::kBob);
        m_carol = m_world.createSession(seed::kCarol);
        m_manager = std::make_unique<SvcVideoQualityManager>(
            nullptr, [this] { return m_now; }, [this] { return m_now + 1000000; });
    }

    // The layer count the receiver got, 0 when it got nothing.
    int send(UserSession *sender, int layerCount = 3)
    {
        SvcVideoFrameEvent event;
        m_manager->transmitSvcVideoFrame(sender, frameWithLayers(layerCount), &event);
        if (event.isNull()) {
            return 0;
        }
        m_lastEventId = event.svcVideoFrameEventId();
        m_sentAt.insert(m_lastEventId, m_now);
        return int(event.svcVideoFrame().layers().size());
    }

    // The receiver's confirmation, arriving delayMillis after the send.
    void confirm(qint64 eventId, qint64 delayMillis)
    {
        m_manager->onSvcVideoFrameEventConfirmation(SvcVideoFrameEventConfirmationCommand(
            eventId, m_sentAt.value(eventId) + delayMillis + kClientClockOffset));
    }

    // count frames from the sender, one every intervalMillis, each
    // confirmed at once with a delay that grows by growthMillis per frame.
    void stream(UserSession *sender, int count, qint64 intervalMillis, qint64 growthMillis)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_GT(send(sender), 0);
            confirm(m_lastEventId, 20 + i * growthMillis);
            m_now += intervalMillis;
        }
    }

    ServerWorld m_world;
    qint64 m_now = 1000;
    UserSession *m_bob = nullptr;
    UserSession *m_carol = nullptr;
    std::unique_ptr<SvcVideoQualityManager> m_manager;
    qint64 m_lastEventId = 0;
    QHash<qint64, qint64> m_sentAt;
};

TEST_F(SvcVideoQualityManagerTest, EachSessionOwnsOne)
{
    EXPECT_NE(m_bob->svcVideoQualityManager(), nullptr);
    EXPECT_EQ(m_bob->svcVideoQualityManager()->parent(), m_bob);
    EXPECT_NE(m_bob->svcVideoQualityManager(), m_carol->svcVideoQualityManager());
}

TEST_F(SvcVideoQualityManagerTest, TheEventCarriesTheFrameCutToTheLevel)
{
    SvcVideoFrameEvent event;
    const SvcVideoFrame four = frameWithLayers(4, 12);
    m_manager->transmitSvcVideoFrame(m_bob, four, &event);
    ASSERT_FALSE(event.isNull());
    EXPECT_EQ(event.svcVideoFrameEventId(), 1);
    EXPECT_EQ(event.senderUserId(), seed::kBob);
    const SvcVideoFrame &sent = event.svcVideoFrame();
    EXPECT_EQ(sent.sequenceNumber(), 12);
    EXPECT_EQ(sent.isKeyFrame(), four.isKeyFrame());
    EXPECT_EQ(sent.originalSize(), four.originalSize());
    EXPECT_EQ(sent.layers(), four.layers().mid(0, 3));

    // Fewer layers lower the level for good; other senders keep theirs.
    EXPECT_EQ(send(m_bob, 2), 2);
    EXPECT_EQ(send(m_bob, 3), 2);
    EXPECT_EQ(send(m_carol, 3), 3);
    // A frame without layers still goes out, empty, and leaves the level at 1.
    EXPECT_EQ(send(m_carol, 0), 0);
    EXPECT_EQ(m_lastEventId, 5);
    EXPECT_EQ(send(m_carol, 3), 1);
    EXPECT_EQ(m_lastEventId, 6);
}

TEST_F(SvcVideoQualityManagerTest, UnconfirmedEventsStopVideoUntilTheyAgeOut)
{
    // Never confirmed: forty frames, then none, each refused frame asking
    // for a decrease, granted at most every 2.5 s from the start.
    QList<int> layers;
    for (int i = 0; i < 40; ++i) {
        layers.append(send(m_bob));
        m_now += 100;
    }
    EXPECT_EQ(layers, QList<int>(40, 3));
    const qint64 firstSent = 1000;
    while (m_now <= firstSent + SvcVideoQualityManager::kPendingFrameEventLifeMillis) {
        ASSERT_EQ(send(m_bob), 0) << "at " << m_now;
        m_now += 100;
    }
    // The oldest record has aged out: video flows again, at the level the
    // refusals brought it down to, one step per 2.5 s.
    EXPECT_EQ(send(m_bob), 1);
}

TEST_F(SvcVideoQualityManagerTest, AConfirmationOfNothingPendingChangesNothing)
{
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(send(m_bob), 3);
    }
    confirm(9999, 10);
    EXPECT_EQ(send(m_bob), 0);
    confirm(1, 10);
    EXPECT_EQ(send(m_bob), 3);
    // Confirmed once is no longer pending.
    confirm(1, 10);
    EXPECT_EQ(send(m_bob), 0);
}

TEST_F(SvcVideoQualityManagerTest, AGrowingDelayLowersTheLevelOneStepPerSpacing)
{
    // Past the first 2.5 s; every frame confirmed 10 % later than the one
    // before it was sent after it.
    m_now += SvcVideoQualityManager::kDecreaseSpacingMillis;
    stream(m_bob, 31, 100, 10);
    // A young stream says nothing yet.
    EXPECT_EQ(send(m_bob), 3);
    confirm(m_lastEventId, 20 + 31 * 10);
    m_now += 100;
    EXPECT_EQ(send(m_bob), 2);
    confirm(m_lastEventId, 20 + 32 * 10);

    // Still congested, but the next step waits for 2.5 s after the first.
    const qint64 firstDecrease = m_now - 100;
    for (int i = 33; m_now < firstDecrease + SvcVideoQualityManager::kDecreaseSpacingMillis; ++i) {
        m_now += 100;
        ASSERT_EQ(send(m_bob), 2) << "at " << m_now - firstDecrease;
        confirm(m_lastEventId, 20 + i * 10);
    }
    m_now += 100;
    EXPECT_EQ(send(m_bob), 1);
}

TEST_F(SvcVideoQualityManagerTest, OfEqualLevelsTheEarlierStreamIsLoweredFirst)
{
    m_now += SvcVideoQualityManager::kDecreaseSpacingMillis;
    // Bob's stream comes first and is fine; Carol's delay grows.
    ASSERT_EQ(send(m_bob), 3);
    confirm(m_lastEventId, 20);
    stream(m_carol, 32, 100, 10);
    EXPECT_EQ(send(m_bob), 2);
    EXPECT_EQ(send(m_carol), 3);
}

TEST_F(SvcVideoQualityManagerTest, TheLevelRisesAfterTwentyCalmSecondsOneStepAtATime)
{
    // Bob at 1 and Carol at 2 by the frames they sent, both kept alive with
    // promptly confirmed frames.
    const auto frame = [this](UserSession *sender, int layerCount = 3) {
        const int layers = send(sender, layerCount);
        confirm(m_lastEventId, 20);
        return layers;
    };
    ASSERT_EQ(frame(m_bob, 1), 1);
    ASSERT_EQ(frame(m_carol, 2), 2);
    for (m_now = 5000; m_now <= 20000; m_now += 5000) {
        ASSERT_EQ(frame(m_bob), 1);
        ASSERT_EQ(frame(m_carol), 2);
    }
    // Calm for a hair less than 20 s since the start: nothing yet.
    m_now = 20999;
    ASSERT_EQ(frame(m_bob), 1);
    // From 20 s on the lowest stream rises, through any stream's
    // confirmation, even a young one's; the next rise waits another 20 s.
    m_now = 21000;
    ASSERT_EQ(frame(m_carol), 2);
    EXPECT_EQ(frame(m_bob), 2);
    for (m_now = 26000; m_now < 41000; m_now += 5000) {
        ASSERT_EQ(frame(m_bob), 2) << "at " << m_now;
        ASSERT_EQ(frame(m_carol), 2) << "at " << m_now;
    }
    // Both at 2 now: the earlier stream rises first.
    m_now = 41000;
    ASSERT_EQ(frame(m_bob), 2);
    EXPECT_EQ(frame(m_bob), 3);
    EXPECT_EQ(frame(m_carol), 2);
}

TEST_F(SvcVideoQualityManagerTest, ADecreaseRequestHoldsBackTheNextRise)
{
    // Bob's stream at level 2, kept alive and calm.
    const auto bobFrame = [this] {
        const int layers = send(m_bob);
        confirm(m_lastEventId, 20);
        return layers;
    };
    ASSERT_EQ(send(m_bob, 2), 2);
    confirm(m_lastEventId, 20);
    for (m_now = 6000; m_now <= 16000; m_now += 5000) {
        ASSERT_EQ(bobFrame(), 2);
    }
    // At 20 s Carol leaves forty events unconfirmed; her 41st frame asks for
    // a decrease, which lowers her (the highest) and counts as congestion.
    m_now = 20000;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(send(m_carol), 3);
    }
    ASSERT_EQ(send(m_carol), 0);
    for (qint64 id = m_lastEventId - 39; id <= m_lastEventId; ++id) {
        confirm(id, 20);
    }
    // Twenty seconds after the start would have been time for a rise, but
    // the request was only a second ago.
    m_now = 21000;
    ASSERT_EQ(bobFrame(), 2);
    for (m_now = 26000; m_now < 40000; m_now += 5000) {
        ASSERT_EQ(bobFrame(), 2) << "at " << m_now;
    }
    m_now = 39999;
    ASSERT_EQ(bobFrame(), 2);
    m_now = 40000;
    ASSERT_EQ(bobFrame(), 2);
    m_now = 40001;
    EXPECT_EQ(bobFrame(), 3);
}

TEST_F(SvcVideoQualityManagerTest, FramesSentInTheSameMillisecondLeaveTheRatioAlone)
{
    m_now += SvcVideoQualityManager::kDecreaseSpacingMillis;
    // Thirty-two frames in one millisecond, confirmed over a second: no
    // span to measure a growth by.
    QList<qint64> ids;
    for (int i = 0; i < 32; ++i) {
        ASSERT_EQ(send(m_bob), 3);
        ids.append(m_lastEventId);
    }
    for (int i = 0; i < 32; ++i) {
        confirm(ids.at(i), 20 + i * 30);
    }
    // And two more with equal send and confirmation times.
    ASSERT_EQ(send(m_bob), 3);
    confirm(m_lastEventId, 20);
    ASSERT_EQ(send(m_bob), 3);
    confirm(m_lastEventId, 20);
    m_now += SvcVideoQualityManager::kDecreaseSpacingMillis;
    EXPECT_EQ(send(m_bob), 3);

    // A real growth afterwards still counts.
    stream(m_bob, 40, 100, 20);
    EXPECT_LT(send(m_bob), 3);
}

TEST_F(SvcVideoQualityManagerTest, ASilentSenderStartsAfreshAndItsLateConfirmationsAreDropped)
{
    ASSERT_EQ(send(m_bob, 1), 1);
    const qint64 pending = m_lastEventId;
    m_now += 10001;
    // The stream's record expired: the confirmation has nowhere to go, and
    // the sender's next frame starts at the top level again.
    confirm(pending, 10);
    EXPECT_EQ(send(m_bob), 3);
}

} // namespace
