/*
 * Checks the bounded list of round trip times and the score computed from it, then the debug texts
 * of the ping and health types. Times go in through append, which drops the oldest beyond 64
 * entries, and pingScore turns the list into a mean and a mean difference between neighbours. The
 * extreme inputs make sure that neither the sums nor the narrow result type wrap.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PingScore.h"
#include "PingTimes.h"
#include "QuorixServerHealth.h"
#include "RoundTripTimeList.h"

namespace {

// Builds the list through append, so its cap applies here too; the lists in these tests stay far
// below 64.
RoundTripTimeList listOf(std::initializer_list<qint16> times)
{
    RoundTripTimeList list;
    for (qint16 t : times) {
        list.append(t);
    }
    return list;
}

} // namespace

TEST(HealthAndPingTest, AppendKeepsTheNewestSixtyFour)
{
    RoundTripTimeList list;
    for (int i = 0; i < 70; ++i) {
        list.append(qint16(i));
    }
    ASSERT_EQ(list.size(), 64);
    // 70 appends leave room for the last 64, so 0 to 5 have been dropped and 6 is the oldest entry
    // left.
    EXPECT_EQ(list.first(), 6);
    EXPECT_EQ(list.last(), 69);

    list.append(100);
    EXPECT_EQ(list.size(), 64);
    // One more append on a full list pushes out exactly one entry, 6.
    EXPECT_EQ(list.first(), 7);
    EXPECT_EQ(list.constLast(), 100);
}

TEST(HealthAndPingTest, PingScoreFigures)
{
    struct Case
    {
        const char *name;
        RoundTripTimeList list;
        // Expected mean of the times, truncated toward zero: 1 and 2 give 3 / 2 = 1.
        qint16 latency;
        // Expected mean of the absolute differences between neighbours: 10, 20, 15 gives (10 + 5)
        // / 2 = 7. It is 0 when there are fewer than two entries, and it is capped at the largest
        // qint16.
        qint16 jitter;
    };
    const qint16 max = std::numeric_limits<qint16>::max();
    const qint16 min = std::numeric_limits<qint16>::min();
    const Case cases[] = {
        {"empty", listOf({}), 0, 0},
        {"one entry", listOf({42}), 42, 0},
        {"10 20 15: differences 10 and 5 truncated", listOf({10, 20, 15}), 15, 7},
        {"1 2: 3/2 truncated", listOf({1, 2}), 1, 1},
        {"negative mean truncates toward zero", listOf({-1, -2}), -1, 1},
        {"largest times", listOf({max, max, max}), max, 0},
        // Jumps between the extremes are 65535 apart; the jitter must not
        // turn negative by keeping only the low 16 bits.
        {"alternating extremes", listOf({min, max, min, max}), 0, max},
        {"smallest times", listOf({min, min}), min, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PingScore score = c.list.pingScore();
        EXPECT_EQ(score.latencyInMillis(), c.latency);
        EXPECT_EQ(score.jitterInMillis(), c.jitter);
    }
}

TEST(HealthAndPingTest, PingScoreOfAnOverfullListDoesNotWrap)
{
    // Filled through the plain list operations, beyond the cap of append:
    // a 32-bit sum of these jumps would overflow.
    RoundTripTimeList list;
    // The 69999 jumps of 65535 add up to 4587384465, which is beyond even an unsigned 32-bit
    // number. The qualified call reaches the append of the base class and so goes around the cap.
    for (int i = 0; i < 70000; ++i) {
        list.QList<qint16>::append(i % 2 ? std::numeric_limits<qint16>::max()
                                         : std::numeric_limits<qint16>::min());
    }
    const PingScore score = list.pingScore();
    EXPECT_EQ(score.jitterInMillis(), std::numeric_limits<qint16>::max());
    // The 35000 pairs of extremes each add up to -1, so the mean is -35000 / 70000, which
    // truncates to 0.
    EXPECT_EQ(score.latencyInMillis(), 0);
}

TEST(HealthAndPingTest, LastTakesTheNewestEntries)
{
    const RoundTripTimeList list = listOf({1, 2, 3});
    struct Case
    {
        qsizetype count;
        QList<qint16> expected;
    };
    // A count above the size gives the whole list, and zero or a negative count gives an empty
    // one. The order of the entries is kept.
    const Case cases[] = {
        {5, {1, 2, 3}}, {3, {1, 2, 3}}, {2, {2, 3}}, {1, {3}}, {0, {}}, {-1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(QList<qint16>(list.last(c.count)), c.expected);
    }
}

TEST(HealthAndPingTest, DebugTexts)
{
    PingTimes times;
    times.insert(7, listOf({1, 2}));
    // A second insert under the same key adds an entry instead of replacing the first, hence the
    // two "7=" expected below.
    times.insert(7, listOf({3}));
    times.insert(2, listOf({}));
    const QString timesText = times.toString();
    // Key 2 went in last but is printed first, as the text follows the order of the keys. Which of
    // the two lists under 7 comes first is left open.
    EXPECT_TRUE(timesText.startsWith(QStringLiteral("PingTimes[2={}, 7={")));
    EXPECT_EQ(timesText.count(QStringLiteral("7=")), 2);
    EXPECT_TRUE(timesText.contains(QStringLiteral("7={1, 2}")));
    EXPECT_TRUE(timesText.contains(QStringLiteral("7={3}")));
    EXPECT_EQ(PingTimes().toString(), QStringLiteral("PingTimes[]"));

    EXPECT_EQ(PingScore(15, 7).toString(),
              QStringLiteral("PingScore[m_latencyInMillis=15, m_jitterInMillis=7]"));

    // A default object reads as zero in the fields checked here, yet prints only the word Null
    // instead of a list of zeros.
    const QuorixServerHealth null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.serverUptimeInMillis(), 0);
    EXPECT_EQ(null.totalCpuUsageInPercents(), 0.0);
    EXPECT_EQ(null.udpDataOutputInBytesPerSecond(), 0);
    EXPECT_EQ(null.toString(), QStringLiteral("QuorixServerHealth[Null]"));

    // The timestamp and the disk size exceed 32 bits, so a narrowed field would show. The small
    // numbers differ from one another within each run of neighbours, which exposes swapped fields.
    const QuorixServerHealth health(1000, 1700000000000, 17179869184, 2, 3, 4, 5, 6, 12.5,
                                    12.3456789, 2.0, 7, 8, 9, 10);
    EXPECT_FALSE(health.isNull());
    // The getter must return the stored number unrounded; only the text below shortens it to six
    // significant digits, 12.3457, and prints 2.0 as 2.
    EXPECT_EQ(health.cpuUsageByCurrentProcessInPercents(), 12.3456789);
    EXPECT_EQ(health.tcpDataInputInBytesPerSecond(), 7);
    EXPECT_EQ(health.toString(),
              QStringLiteral(
                  "QuorixServerHealth[m_serverUptimeInMillis=1000, "
                  "m_samplingTimestampInMillis=1700000000000, "
                  "m_totalDiskSpaceInBytes=17179869184, m_diskSpaceUsedByDatabaseInBytes=2, "
                  "m_diskSpaceUsedByAttachmentsInBytes=3, m_totalRamInBytes=4, "
                  "m_freeRamInBytes=5, m_ramUsedByCurrentProcessInBytes=6, "
                  "m_totalCpuUsageInPercents=12.5, m_cpuUsageByCurrentProcessInPercents=12.3457, "
                  "m_cpuUsageByMainThreadInPercents=2, m_tcpDataInputInBytesPerSecond=7, "
                  "m_tcpDataOutputInBytesPerSecond=8, m_udpDataInputInBytesPerSecond=9, "
                  "m_udpDataOutputInBytesPerSecond=10]"));
}
