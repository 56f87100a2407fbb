/*
 * Checks the health figures in two tests: one pins down how long a set of figures is reused, the
 * other compares them with files of known size and with the machine's plain limits. Both build the
 * probe over an engine fixture and an attachments directory below the fixture's own, and read it
 * through health(). Time and background sampling decide when a figure appears, so the tests poll
 * for it instead of expecting it on the first call.
 */
#include "QuorixServerHealthProbe.h"
#include "EngineImpl.h"
#include "EngineTestSupport.h"
#include "WaitUntil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using engine_test::EngineFixture;

namespace {

qint64 nowMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Serves the event loop until the wall clock has passed the moment.
bool waitPast(qint64 utcMillis)
{
    return waitUntil([utcMillis] { return nowMillis() > utcMillis; });
}

bool writeFile(const QString &path, qint64 size)
{
    // QFile creates no directories, so the parents are made first; if that fails, the open below
    // fails too and the result is false.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size;
}

} // namespace

TEST(QuorixServerHealthProbeTest, FiguresAreKeptForOneSecond)
{
    EngineFixture fixture;
    const qint64 constructed = nowMillis();
    QuorixServerHealthProbe probe(
        fixture.engine(), fixture.directoryPath() + QStringLiteral("/attachments"), nullptr);

    const qint64 before = nowMillis();
    const QuorixServerHealth first = probe.health();
    const qint64 after = nowMillis();
    ASSERT_FALSE(first.isNull());
    EXPECT_GE(first.samplingTimestampInMillis(), before);
    EXPECT_LE(first.samplingTimestampInMillis(), after);
    EXPECT_GE(first.serverUptimeInMillis(), 0);
    // The probe is built after constructed is read and sampled before after is read, so an uptime
    // counted from its construction cannot exceed their difference.
    EXPECT_LE(first.serverUptimeInMillis(), after - constructed);

    // Half a second later: the very same figures, uptime and timestamp too.
    ASSERT_TRUE(waitPast(first.samplingTimestampInMillis() + 500));
    EXPECT_EQ(probe.health().toString(), first.toString());

    // Past the second: a new sample, its uptime moved on with the clock.
    ASSERT_TRUE(waitPast(first.samplingTimestampInMillis() + 1500));
    const QuorixServerHealth later = probe.health();
    EXPECT_GT(later.samplingTimestampInMillis(), first.samplingTimestampInMillis() + 1000);
    // Exact equality needs uptime and timestamp to come from one clock reading: a sample stamped
    // 1600 ms later must show an uptime exactly 1600 ms longer.
    EXPECT_EQ(later.serverUptimeInMillis() - first.serverUptimeInMillis(),
              later.samplingTimestampInMillis() - first.samplingTimestampInMillis());
    EXPECT_NE(later.toString(), first.toString());
}

TEST(QuorixServerHealthProbeTest, FiguresComeFromTheMachineAndTheStorage)
{
    EngineFixture fixture;
    const QString attachments = fixture.directoryPath() + QStringLiteral("/attachments");
    ASSERT_TRUE(writeFile(attachments + QStringLiteral("/ab/cd/first"), 1000));
    ASSERT_TRUE(writeFile(attachments + QStringLiteral("/ef/01/second"), 2345));
    ASSERT_TRUE(writeFile(attachments + QStringLiteral("/ef/01/second_thumb.png"), 55));
    // The pass is finished before the size is read, because that size is the fixed figure the wait
    // below compares with.
    ASSERT_TRUE(fixture.finishPass());
    const qint64 databaseSize = QFileInfo(fixture.databaseFilePathName()).size();
    ASSERT_GT(databaseSize, 0);

    QuorixServerHealthProbe probe(fixture.engine(), attachments, nullptr);
    // The monitors sample on their own threads; the probe shows their first
    // samples within a rebuild or two.
    QuorixServerHealth health;
    // The three files add up to 1000 + 2345 + 55 = 3400 bytes, so nested directories and the
    // thumbnail both count.
    ASSERT_TRUE(waitUntil([&] {
        health = probe.health();
        return health.diskSpaceUsedByAttachmentsInBytes() == 3400
            && health.diskSpaceUsedByDatabaseInBytes() == databaseSize
            && health.totalCpuUsageInPercents() > 0;
    })) << health.toString().toStdString();

    EXPECT_GE(health.totalDiskSpaceInBytes(), databaseSize + 3400);
    EXPECT_GT(health.totalRamInBytes(), 0);
    EXPECT_GT(health.freeRamInBytes(), 0);
    EXPECT_LE(health.freeRamInBytes(), health.totalRamInBytes());
    EXPECT_GT(health.ramUsedByCurrentProcessInBytes(), 0);
    EXPECT_LE(health.ramUsedByCurrentProcessInBytes(), health.totalRamInBytes());
    for (double percent :
         {health.totalCpuUsageInPercents(), health.cpuUsageByCurrentProcessInPercents()}) {
        EXPECT_GE(percent, 0.0);
        EXPECT_LE(percent, 100.0);
    }
    EXPECT_GE(health.cpuUsageByMainThreadInPercents(), 0.0);
    // No traffic figures are kept.
    EXPECT_EQ(health.tcpDataInputInBytesPerSecond(), 0);
    EXPECT_EQ(health.tcpDataOutputInBytesPerSecond(), 0);
    EXPECT_EQ(health.udpDataInputInBytesPerSecond(), 0);
    EXPECT_EQ(health.udpDataOutputInBytesPerSecond(), 0);

    // A file added later shows in a later sample.
    ASSERT_TRUE(writeFile(attachments + QStringLiteral("/12/34/third"), 600));
    // 3400 + 600 = 4000. health() is called anew in each poll, since figures already handed out do
    // not change.
    EXPECT_TRUE(
        waitUntil([&] { return probe.health().diskSpaceUsedByAttachmentsInBytes() == 4000; }));
}
