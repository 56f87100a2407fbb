#include "impl/CpuUseInfoWorker.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QList>
#include <QMetaMethod>

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "ExecutionMonitor.h"
#include "impl/SamplerSleep.h"
#include "impl/WorkerThreadControl.h"

namespace system_info_kit_impl {

namespace {

constexpr int kSamplingPeriodMillis = 1000;

// All times are kept in 100-ns units, the unit the formulas were made for.
constexpr double kHundredNanosPerSecond = 1e7;

struct MainThreadClock
{
    bool found = false;
    clockid_t clock = 0;
};

// Static initialisation runs on the main thread, the one that runs the
// event loop; its CPU clock is captured there, once.
MainThreadClock captureMainThreadClock()
{
    MainThreadClock result;
    if (syscall(SYS_gettid) != getpid())
        return result;
    result.found = pthread_getcpuclockid(pthread_self(), &result.clock) == 0;
    return result;
}

const MainThreadClock mainThreadClock = captureMainThreadClock();

// Readings of the previous sample; used by the one CPU worker thread only.
struct Readings
{
    double systemIdle = 0;
    double systemTotal = 0;
    double process = 0;
    double mainThread = 0;
};

Readings previous;

// The "cpu" line of /proc/stat: user nice system idle iowait irq softirq
// steal (guest time is already part of user time).
bool readSystemTimes(double *idle, double *total)
{
    QFile file(QStringLiteral("/proc/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readLine();
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 9 || fields.at(0) != "cpu")
        return false;
    double ticks[8];
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        ticks[i] = double(fields.at(i + 1).toULongLong(&ok));
        if (!ok)
            return false;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return false;
    const double unitsPerTick = kHundredNanosPerSecond / double(ticksPerSecond);
    const double idleTicks = ticks[3] + ticks[4];
    double totalTicks = 0;
    for (double t : ticks)
        totalTicks += t;
    *idle = idleTicks * unitsPerTick;
    *total = totalTicks * unitsPerTick;
    return true;
}

bool readClock(clockid_t clock, double *time)
{
    timespec value {};
    if (clock_gettime(clock, &value) != 0)
        return false;
    *time = double(value.tv_sec) * kHundredNanosPerSecond + double(value.tv_nsec) / 100.0;
    return true;
}

void stopOnApplicationExit()
{
    CpuUseInfoWorker *worker = CpuUseInfoWorker::instance();
    if (worker->isRunning())
        stopWorkerThread(worker);
}

} // namespace

CpuUseInfoWorker *CpuUseInfoWorker::instance()
{
    static CpuUseInfoWorker worker;
    return &worker;
}

CpuUseInfoWorker::CpuUseInfoWorker()
{
    setObjectName(QStringLiteral("CpuUseInfoWorker"));
    // Stopped with the application object, while what the thread uses still
    // exists; the static object itself goes only at process exit.
    qAddPostRoutine(stopOnApplicationExit);
}

CpuUseInfoWorker::~CpuUseInfoWorker()
{
    if (isRunning())
        stopWorkerThread(this);
}

bool CpuUseInfoWorker::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&CpuUseInfoWorker::cpuUseInfoChanged));
}

CpuUseInfo CpuUseInfoWorker::sample()
{
    Readings current;
    if (!readSystemTimes(&current.systemIdle, &current.systemTotal)) {
        QMessageLogger().critical() << "Error on reading /proc/stat";
        return CpuUseInfo();
    }
    if (!readClock(CLOCK_PROCESS_CPUTIME_ID, &current.process)) {
        QMessageLogger().critical() << "Error on clock_gettime(CLOCK_PROCESS_CPUTIME_ID) call";
        return CpuUseInfo();
    }
    if (!mainThreadClock.found || !readClock(mainThreadClock.clock, &current.mainThread)) {
        QMessageLogger().critical() << "Error on reading the main thread's CPU clock";
        return CpuUseInfo();
    }

    const double system = current.systemTotal - previous.systemTotal;
    const double idle = current.systemIdle - previous.systemIdle;
    const double process = current.process - previous.process;
    const double thread = current.mainThread - previous.mainThread;
    previous = current;

    // The machine's times count in clock ticks, the process's in
    // nanoseconds: within one tick the divisor can still be 0.
    const double totalCpuUse = system <= 0 ? 0 : (1 - idle / system) * 100;
    const double processCpuUse = process <= 0 || system <= 0 ? 0 : process / system * 100;
    const double mainThreadCpuUse = thread <= 0 || process <= 0 ? 0 : thread / process * 100;
    return CpuUseInfo(totalCpuUse, processCpuUse, mainThreadCpuUse);
}

void CpuUseInfoWorker::run()
{
    ExecutionMonitor::execute([this] {
        while (!isInterruptionRequested()) {
            emit cpuUseInfoChanged(sample());
            if (!sleepUnlessInterrupted(kSamplingPeriodMillis))
                break;
        }
    });
}

} // namespace system_info_kit_impl
