// Crashes on request, so that tests can check what a real fault leaves
// behind: crash_child <mode>. Crash reports go below $XDG_DATA_HOME.

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "ApplicationLogger.h"
#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "LogEvent.h"
#include "MonitoredThread.h"

// Exported (the program links with its symbols visible) so that the call
// stack of a report can name them.
Q_NEVER_INLINE int crashChildRuntimeZero()
{
    return QStringLiteral("0").toInt();
}

Q_NEVER_INLINE void crashChildNullRead()
{
    const volatile int *values
        = reinterpret_cast<const volatile int *>(quintptr(crashChildRuntimeZero()) + 8);
    std::printf("%d\n", values[0]);
}

Q_NEVER_INLINE void crashChildDivideByZero()
{
    volatile int divisor = crashChildRuntimeZero();
    volatile int result = 100 / divisor;
    std::printf("%d\n", result);
}

// The caller's buffer is handed down, so no call can become a jump.
Q_NEVER_INLINE int crashChildRecurse(int depth, volatile char *callerBuffer)
{
    volatile char buffer[512];
    buffer[0] = char(depth);
    if (depth < 0)
        return callerBuffer[0];
    return crashChildRecurse(depth + 1, buffer) + callerBuffer[0];
}

Q_NEVER_INLINE void crashChildNullCall()
{
    auto *function = reinterpret_cast<void (*)()>(quintptr(crashChildRuntimeZero()));
    function();
    std::printf("returned\n");
}

// Faults that must not allocate read from this, set from a run-time text
// before the allocator is gated.
volatile quintptr g_runtimeZero = 1;
volatile int g_sink = 0;

Q_NEVER_INLINE void crashChildReadWithoutAllocating()
{
    g_sink = *reinterpret_cast<const volatile int *>(g_runtimeZero + 8);
}

// Every allocation passes a lock of this program's own once the gate is
// shut, the way an allocator guards its arenas; a thread that holds it, or
// faults while holding it, leaves every later allocation stuck.
std::atomic<bool> g_mallocGated {false};
std::atomic<bool> g_faultInMalloc {false};
pthread_mutex_t g_mallocMutex = PTHREAD_MUTEX_INITIALIZER;

Q_NEVER_INLINE void crashChildMallocGate()
{
    if (!g_mallocGated.load(std::memory_order_acquire))
        return;
    pthread_mutex_lock(&g_mallocMutex);
    if (g_faultInMalloc.load(std::memory_order_acquire))
        crashChildReadWithoutAllocating();
    pthread_mutex_unlock(&g_mallocMutex);
}

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);

void *malloc(size_t size)
{
    crashChildMallocGate();
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    crashChildMallocGate();
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, size_t size)
{
    crashChildMallocGate();
    return __libc_realloc(pointer, size);
}
}

class CrashingObject : public QObject
{
public:
    void crash() { crashChildNullRead(); }
};

namespace {

void *volatile g_allocated = nullptr;

void blockForever()
{
    for (;;)
        pause();
}

// As a service manager's system call filter may: no program can be started.
bool forbidStartingPrograms()
{
#if defined(__x86_64__)
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execve, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

void configureLogger()
{
    ApplicationLogger::instance()->configure(ApplicationLoggerSettings(
        true, false, LogLevel(LogLevel::Debug), 104857600, 50, false, QString(), QString()));
}

int runMode(QCoreApplication &app, const QString &mode)
{
    if (mode == QLatin1String("null-read")) {
        crashChildNullRead();
    } else if (mode == QLatin1String("null-call")) {
        crashChildNullCall();
    } else if (mode == QLatin1String("divide-by-zero")) {
        crashChildDivideByZero();
    } else if (mode == QLatin1String("stack-overflow")) {
        volatile char buffer[1] = {0};
        crashChildRecurse(0, buffer);
    } else if (mode == QLatin1String("simulate-current") || mode == QLatin1String("no-callback")) {
        ExecutionMonitor::simulateCrashInCurrentThread();
    } else if (mode == QLatin1String("simulate-worker")) {
        ExecutionMonitor::simulateCrashInWorkerThread();
        return app.exec();
    } else if (mode == QLatin1String("worker-stack-overflow")) {
        MonitoredThread thread;
        thread.setObjectName(QStringLiteral("DeepThread"));
        QObject worker;
        worker.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&worker, [] {
            volatile char buffer[1] = {0};
            crashChildRecurse(0, buffer);
        });
        return app.exec();
    } else if (mode == QLatin1String("monitored-thread")) {
        MonitoredThread thread;
        CrashingObject worker;
        worker.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&worker, &CrashingObject::crash, Qt::QueuedConnection);
        return app.exec();
    } else if (mode == QLatin1String("unmonitored-thread")) {
        std::thread thread(crashChildNullRead);
        thread.join();
    } else if (mode == QLatin1String("sent-signal")) {
        raise(SIGSEGV);
    } else if (mode == QLatin1String("hanging-report")) {
        // A report that never finishes, as when the fault left a lock taken.
        ExecutionMonitor::setCrashReportCallback([](const QString &) {
            for (;;)
                pause();
        });
        crashChildNullRead();
    } else if (mode == QLatin1String("fault-in-malloc")) {
        g_faultInMalloc = true;
        g_mallocGated = true;
        g_allocated = std::malloc(64);
    } else if (mode == QLatin1String("malloc-lock-held")) {
        std::atomic<bool> held {false};
        std::thread holder([&held] {
            pthread_mutex_lock(&g_mallocMutex);
            held = true;
            held.notify_all();
            blockForever();
        });
        held.wait(false);
        g_mallocGated = true;
        crashChildReadWithoutAllocating();
    } else if (mode == QLatin1String("fault-in-logger")) {
        // A receiver of the logger's records runs under the logger's lock.
        QObject::connect(ApplicationLogger::instance(), &ApplicationLogger::logEvent,
                         [](const LogEvent &event) {
                             if (event.m_message == QLatin1String("fault here"))
                                 crashChildNullRead();
                         });
        qInfo().noquote() << "fault here";
    } else if (mode == QLatin1String("logger-lock-held")) {
        std::atomic<bool> held {false};
        QObject::connect(ApplicationLogger::instance(), &ApplicationLogger::logEvent,
                         [&held](const LogEvent &event) {
                             if (event.m_message != QLatin1String("hold the logger"))
                                 return;
                             held = true;
                             held.notify_all();
                             blockForever();
                         });
        std::thread holder([] { qInfo().noquote() << "hold the logger"; });
        holder.detach();
        held.wait(false);
        crashChildNullRead();
    } else if (mode == QLatin1String("reports-dir-removed")) {
        QDir(ApplicationLogger::instance()->crashReportsDir()).removeRecursively();
        crashChildNullRead();
    } else if (mode == QLatin1String("with-log-file")) {
        ApplicationLogger::instance()->configure(ApplicationLoggerSettings(
            false, true, LogLevel(LogLevel::Debug), 104857600, 50, false, QString(), QString()));
        qInfo().noquote() << "before the fault";
        crashChildNullRead();
    } else if (mode == QLatin1String("no-programs")) {
        if (!forbidStartingPrograms()) {
            std::fprintf(stderr, "no system call filter\n");
            return 4;
        }
        crashChildNullRead();
    } else if (mode == QLatin1String("renamed-thread")) {
        MonitoredThread thread;
        CrashingObject worker;
        worker.moveToThread(&thread);
        std::atomic<bool> running {false};
        thread.start();
        QMetaObject::invokeMethod(&worker, [&running] {
            running = true;
            running.notify_all();
        });
        running.wait(false);
        thread.setObjectName(QStringLiteral("RenamedWhileRunning"));
        QMetaObject::invokeMethod(&worker, &CrashingObject::crash, Qt::QueuedConnection);
        return app.exec();
    } else if (mode == QLatin1String("throw")) {
        throw std::runtime_error("thrown");
    } else {
        std::fprintf(stderr, "unknown mode\n");
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QuorixTests"));
    QCoreApplication::setApplicationName(QStringLiteral("CrashChild"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: crash_child <mode>\n");
        return 2;
    }
    g_runtimeZero = quintptr(crashChildRuntimeZero());
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode != QLatin1String("no-callback"))
        ExecutionMonitor::setCrashReportCallback(&CoreCrashReporter::onCrashReport);
    int result = 0;
    const int monitorResult = ExecutionMonitor::execute([&] {
        configureLogger();
        result = runMode(app, mode);
    });
    return monitorResult != 0 ? 3 : result;
}
