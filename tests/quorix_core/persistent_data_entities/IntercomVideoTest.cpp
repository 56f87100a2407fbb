/*
 * Checks the value types used for intercom and video: how they normalize their input, compare,
 * report null and print. IntercomPeers sorts room ids and drops repeats, and UserIntercomSummary
 * relies on that when it compares its four peer lists. Null is treated differently by the types: a
 * null summary prints only a marker, while a null frame prints its fields.
 */
#include <gtest/gtest.h>

#include "IntercomPeers.h"
#include "SvcVideoFrame.h"
#include "UserIntercomSummary.h"

TEST(IntercomVideoTest, PeersAreSortedWithoutRepeats)
{
    const IntercomPeers peers({7, 3, 7, 5});
    EXPECT_EQ(peers.roomIds(), (QList<qint64> {3, 5, 7}));
    // Both sides are normalized on construction, so equality depends on the set of ids and not on
    // the order or repeats given.
    EXPECT_EQ(peers, IntercomPeers({5, 7, 3, 3}));
    EXPECT_NE(peers, IntercomPeers({3, 5}));
    EXPECT_EQ(peers.toString(), QStringLiteral("IntercomPeers[m_roomIds={3, 5, 7}]"));
    EXPECT_EQ(IntercomPeers().toString(), QStringLiteral("IntercomPeers[m_roomIds={}]"));
}

TEST(IntercomVideoTest, SummaryComparisonAndText)
{
    // Differs from the next summary only in the order and repeats of its ids: {2, 1} against {1,
    // 2} and {9, 9} against {9}. The two must compare equal.
    const UserIntercomSummary a(4, {2, 1}, {1}, {}, {9, 9});
    const UserIntercomSummary b(4, {1, 2}, {1}, {}, {9});
    EXPECT_FALSE(a != b);
    // One extra id in a single list, or another user id, is enough to make summaries differ.
    EXPECT_TRUE(a != UserIntercomSummary(4, {1, 2}, {1}, {3}, {9}));
    EXPECT_TRUE(a != UserIntercomSummary(5, {1, 2}, {1}, {}, {9}));

    const UserIntercomSummary null;
    const UserIntercomSummary emptyOfUser0(0, {}, {}, {}, {});
    EXPECT_TRUE(null.isNull());
    // Being null is a state of its own: a summary for user 0 without peers is not null and must
    // not equal a null one.
    EXPECT_TRUE(null != emptyOfUser0);
    EXPECT_TRUE(emptyOfUser0.peersToStreamCameraTo().roomIds().isEmpty());

    EXPECT_EQ(null.toString(), QStringLiteral("UserIntercomSummary[Null]"));
    EXPECT_EQ(emptyOfUser0.toString(),
              QStringLiteral("UserIntercomSummary[m_userId=0, "
                             "m_peersToReceiveAudioFrom=IntercomPeers[m_roomIds={}], "
                             "m_peersToStreamAudioTo=IntercomPeers[m_roomIds={}], "
                             "m_peersToReceiveCameraFrom=IntercomPeers[m_roomIds={}], "
                             "m_peersToStreamCameraTo=IntercomPeers[m_roomIds={}]]"));
    EXPECT_EQ(a.peersToReceiveAudioFrom().roomIds(), (QList<qint64> {1, 2}));
    EXPECT_EQ(a.peersToStreamCameraTo().roomIds(), (QList<qint64> {9}));
}

TEST(IntercomVideoTest, VideoFrames)
{
    const SvcVideoFrame null;
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.originalSize().isValid());
    // A default QSize is -1 by -1, which Qt counts as invalid, whereas 0 by 0 would be valid.
    EXPECT_EQ(null.originalSize(), QSize(-1, -1));
    EXPECT_TRUE(null.layers().isEmpty());
    // A null frame prints its fields like any other.
    EXPECT_EQ(null.toString(),
              QStringLiteral("SvcVideoFrame[m_sequenceNumber=0, m_isKeyFrame=false, "
                             "m_layers.size()=0, m_originalSize=QSize[-1x-1]]"));

    const SvcVideoFrameLayer base(QSize(320, 180), 11, QByteArray("base"));
    // The negative value checks that the sign survives in the layer.
    const SvcVideoFrameLayer top(QSize(1280, 720), -3, QByteArray("top"));
    const SvcVideoFrame frame(42, true, {base, top}, QSize(1280, 720));
    EXPECT_FALSE(frame.isNull());
    ASSERT_EQ(frame.layers().size(), 2);
    EXPECT_EQ(frame.layers().at(0).size(), QSize(320, 180));
    EXPECT_EQ(frame.layers().at(1).value(), -3);
    EXPECT_EQ(frame.layers().at(1).data(), QByteArray("top"));
    // The text gives the number of layers, not their bytes, so its length does not grow with the
    // video data.
    EXPECT_EQ(frame.toString(),
              QStringLiteral("SvcVideoFrame[m_sequenceNumber=42, m_isKeyFrame=true, "
                             "m_layers.size()=2, m_originalSize=QSize[1280x720]]"));
}
