/*
 * Checks CPU, memory and disk figures of the running machine against load, memory and files that
 * the tests create themselves. For CPU and disk a test holds monitors, which get their samples
 * from shared workers, one for CPU and one per path for disk, and announce them with the changed
 * signal while the event loop runs. A worker ends some time after its last monitor is destroyed,
 * so the tests wait for that too. Memory figures and single disk samples are taken by a direct
 * call.
 */
#include "WaitUntil.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "CpuUseInfoMonitor.h"
#include "DiskUseInfoMonitor.h"
#include "LogCapture.h"
#include "RamUseInfo.h"
#include "impl/CpuUseInfoWorker.h"
#include "impl/DiskUseInfoWorker.h"

using system_info_kit_impl::CpuUseInfoWorker;
using system_info_kit_impl::DiskUseInfoWorker;

namespace {

// Keeps the main thread busy, still serving events, until the condition
// holds or the time is up.
bool spinUntil(const std::function<bool()> &condition, int timeoutMillis = 10000)
{
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // time left.
    QDeadlineTimer deadline(timeoutMillis);
    // volatile keeps the compiler from dropping the loop, whose result nobody uses.
    volatile double sink = 0;
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        for (int i = 0; i < 200000; ++i)
            sink = sink + i * 0.5;
        // Without this the changed signals could not arrive and the condition would not come true.
        // It runs only between long stretches of computing, so the thread stays busy.
        QCoreApplication::processEvents();
    }
    return true;
}

// ASSERT macros need a function that returns void. A failure leaves only this helper: the test is
// marked as failed but goes on. The file is closed on return, so its full size is visible to a
// sampler.
void writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, 'd')), size);
}

// Disk workers are direct children of the application object, so they can be counted there by type
// and object name.
QList<DiskUseInfoWorker *> diskWorkers()
{
    return QCoreApplication::instance()->findChildren<DiskUseInfoWorker *>(
        QStringLiteral("DiskUseInfoWorker"), Qt::FindDirectChildrenOnly);
}

} // namespace

TEST(SystemSamplersTest, CpuFiguresArePlausible)
{
    LogCapture log;
    std::unique_ptr<CpuUseInfoMonitor> monitor(CpuUseInfoMonitor::create(nullptr));
    // There is no value until the first sample has arrived.
    EXPECT_TRUE(monitor->cpuUseInfo().isNull());
    int changes = 0;
    QObject::connect(monitor.get(), &CpuUseInfoMonitor::changed, [&] { ++changes; });

    ASSERT_TRUE(waitUntil([&] { return changes >= 1; }, 3000));
    EXPECT_TRUE(CpuUseInfoWorker::instance()->isRunning());

    // Busy on the main thread for a whole interval: that shows up both in
    // the process's share and as the main thread's part of it.
    const int seen = changes;
    // Two changes, because the interval that ends with the first may have begun before the load
    // did. The second one covers an interval that was busy from start to end.
    ASSERT_TRUE(spinUntil([&] { return changes >= seen + 2; }, 5000));
    const CpuUseInfo info = monitor->cpuUseInfo();
    ASSERT_FALSE(info.isNull());
    EXPECT_GT(info.totalCpuUse(), 0.0);
    EXPECT_LE(info.totalCpuUse(), 100.0);
    EXPECT_GT(info.processCpuUse(), 0.0);
    // The process is a part of the total, but the two are measured separately, so one point of
    // difference is allowed.
    EXPECT_LE(info.processCpuUse(), info.totalCpuUse() + 1.0);
    const double cores = QThread::idealThreadCount();
    // One busy thread is about one core's worth of all CPU time.
    EXPECT_GT(info.processCpuUse(), 30.0 / cores);
    // This figure is relative to a single core, so a busy main thread is near 100 whatever the
    // number of cores.
    EXPECT_GT(info.mainThreadCpuUse(), 40.0);
    EXPECT_LT(info.mainThreadCpuUse(), 150.0);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}

TEST(SystemSamplersTest, CpuWorkerIsSharedAndStops)
{
    std::unique_ptr<CpuUseInfoMonitor> first(CpuUseInfoMonitor::create(nullptr));
    int firstChanges = 0;
    QObject::connect(first.get(), &CpuUseInfoMonitor::changed, [&] { ++firstChanges; });
    ASSERT_TRUE(waitUntil([&] { return firstChanges >= 1; }, 3000));

    // A second monitor gets its first value with the next sample.
    std::unique_ptr<CpuUseInfoMonitor> second(CpuUseInfoMonitor::create(nullptr));
    int secondChanges = 0;
    QObject::connect(second.get(), &CpuUseInfoMonitor::changed, [&] { ++secondChanges; });
    ASSERT_TRUE(waitUntil([&] { return secondChanges >= 1; }, 3000));
    EXPECT_FALSE(second->cpuUseInfo().isNull());

    QElapsedTimer elapsed;
    elapsed.start();
    // The second monitor still needs the worker, so it must go on running after the first is gone.
    first.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(CpuUseInfoWorker::instance()->isRunning());
    second.reset();
    // The stop is asynchronous, hence the wait. The limit below is stricter than the timeout and
    // counts from the release of the first monitor.
    ASSERT_TRUE(waitUntil([] { return !CpuUseInfoWorker::instance()->isRunning(); }, 3000));
    EXPECT_LT(elapsed.elapsed(), 1500);

    // The stopped worker starts again for a new monitor.
    std::unique_ptr<CpuUseInfoMonitor> third(CpuUseInfoMonitor::create(nullptr));
    // The worker already runs when create() returns, before any pass of the event loop.
    EXPECT_TRUE(CpuUseInfoWorker::instance()->isRunning());
    third.reset();
    ASSERT_TRUE(waitUntil([] { return !CpuUseInfoWorker::instance()->isRunning(); }, 3000));
}

TEST(SystemSamplersTest, RamFiguresArePlausible)
{
    const RamUseInfo before = RamUseInfo::current();
    ASSERT_FALSE(before.isNull());
    EXPECT_GT(before.totalPhysicalMemory(), 64ull << 20);
    EXPECT_GT(before.availablePhysicalMemory(), 0ull);
    EXPECT_LE(before.availablePhysicalMemory(), before.totalPhysicalMemory());
    EXPECT_GT(before.workingSetSize(), 1ull << 20);
    EXPECT_LT(before.workingSetSize(), before.totalPhysicalMemory());

    // Touched memory is resident memory.
    constexpr size_t kBlock = 64u << 20;
    std::vector<char> block(kBlock);
    // Writes to every page of the block, so that the system has to back it with real memory.
    std::memset(block.data(), 1, kBlock);
    const RamUseInfo after = RamUseInfo::current();
    ASSERT_FALSE(after.isNull());
    // Asks for only half of the 64 MiB, that is 32 MiB of growth, since other pages of the process
    // may leave memory in the meantime.
    EXPECT_GE(after.workingSetSize(), before.workingSetSize() + (kBlock / 2));
    EXPECT_EQ(after.totalPhysicalMemory(), before.totalPhysicalMemory());
}

TEST(SystemSamplersTest, DiskFiguresOfTreesAndFiles)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub/deeper")));
    writeFile(root + QStringLiteral("/a.bin"), 1000);
    writeFile(root + QStringLiteral("/sub/b.bin"), 20000);
    writeFile(root + QStringLiteral("/sub/deeper/c.bin"), 300);
    // Neither hidden files nor links are counted.
    writeFile(root + QStringLiteral("/.hidden"), 5000);
    ASSERT_TRUE(
        QFile::link(root + QStringLiteral("/sub/b.bin"), root + QStringLiteral("/link.bin")));

    const DiskUseInfo tree = DiskUseInfoWorker::sample(root);
    ASSERT_FALSE(tree.isNull());
    EXPECT_EQ(tree.path(), root);
    // 1000 + 20000 + 300 = 21300. The 5000 bytes of the hidden file and the target of the link are
    // left out.
    EXPECT_EQ(tree.usedBytes(), 21300);
    EXPECT_GT(tree.totalBytes(), 0);
    EXPECT_GE(tree.freeBytes(), 0);
    EXPECT_LE(tree.freeBytes(), tree.totalBytes());

    const DiskUseInfo file = DiskUseInfoWorker::sample(root + QStringLiteral("/sub/b.bin"));
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(file.usedBytes(), 20000);
    // Total bytes describe the volume and not the path, so a file and the tree around it agree.
    EXPECT_EQ(file.totalBytes(), tree.totalBytes());

    const QString onlyHidden = dir.filePath(QStringLiteral("hidden-only"));
    ASSERT_TRUE(QDir().mkpath(onlyHidden));
    writeFile(onlyHidden + QStringLiteral("/.secret"), 4096);
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/a.bin"), onlyHidden + QStringLiteral("/link")));
    const DiskUseInfo hidden = DiskUseInfoWorker::sample(onlyHidden);
    ASSERT_FALSE(hidden.isNull());
    // A directory with nothing to count is a valid sample of 0 bytes, unlike a missing path, which
    // gives a null sample.
    EXPECT_EQ(hidden.usedBytes(), 0);

    EXPECT_TRUE(DiskUseInfoWorker::sample(dir.filePath(QStringLiteral("missing"))).isNull());
}

TEST(SystemSamplersTest, DiskMonitorsShareWorkersPerPath)
{
    QTemporaryDir dir;
    const QString pathA = dir.filePath(QStringLiteral("a"));
    const QString pathB = dir.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(pathA));
    writeFile(pathA + QStringLiteral("/x"), 123);
    // Workers left from elsewhere in the process may still be there, so the counts below are
    // relative to this one.
    const qsizetype workersBefore = diskWorkers().size();

    std::unique_ptr<DiskUseInfoMonitor> first(DiskUseInfoMonitor::create(pathA, nullptr));
    std::unique_ptr<DiskUseInfoMonitor> second(DiskUseInfoMonitor::create(pathA, nullptr));
    // Path b is deliberately not created; its monitor still gets a worker of its own.
    std::unique_ptr<DiskUseInfoMonitor> other(DiskUseInfoMonitor::create(pathB, nullptr));
    EXPECT_EQ(first->path(), pathA);
    // Three monitors on two paths make two new workers.
    EXPECT_EQ(diskWorkers().size(), workersBefore + 2);
    // A QPointer turns null when its object is destroyed, which is how the end of each worker is
    // seen below.
    QPointer<DiskUseInfoWorker> workerA = DiskUseInfoWorker::instance(pathA);
    QPointer<DiskUseInfoWorker> workerB = DiskUseInfoWorker::instance(pathB);
    EXPECT_NE(workerA.data(), workerB.data());
    EXPECT_TRUE(workerA->isRunning());

    int firstChanges = 0;
    int secondChanges = 0;
    int otherChanges = 0;
    QObject::connect(first.get(), &DiskUseInfoMonitor::changed, [&] { ++firstChanges; });
    QObject::connect(second.get(), &DiskUseInfoMonitor::changed, [&] { ++secondChanges; });
    QObject::connect(other.get(), &DiskUseInfoMonitor::changed, [&] { ++otherChanges; });
    // The monitor of the missing path has to signal as well, although its sample is null.
    ASSERT_TRUE(
        waitUntil([&] { return firstChanges >= 2 && secondChanges >= 2 && otherChanges >= 1; }));
    EXPECT_EQ(first->diskUseInfo().usedBytes(), 123);
    EXPECT_EQ(second->diskUseInfo().usedBytes(), 123);
    // The missing path gives null samples.
    EXPECT_TRUE(other->diskUseInfo().isNull());

    // The worker follows its last monitor, and goes with it.
    LogCapture log;
    first.reset();
    QCoreApplication::processEvents();
    // The second monitor is on the same path and keeps this worker alive.
    EXPECT_FALSE(workerA.isNull());
    QElapsedTimer elapsed;
    elapsed.start();
    second.reset();
    other.reset();
    // Waits generously for both workers to be destroyed, while the check below sets the real limit
    // of 1500 ms.
    ASSERT_TRUE(waitUntil([&] { return workerA.isNull() && workerB.isNull(); }, 5000));
    EXPECT_LT(elapsed.elapsed(), 1500);
    EXPECT_EQ(diskWorkers().size(), workersBefore);
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}
