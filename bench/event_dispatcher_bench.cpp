// What one wake-up for one ready socket costs a thread that also holds many
// idle sockets: the epoll dispatcher against Qt's own, each on a thread of
// its own with the same sockets, timed in turns of the same loop. The
// figure is the thread CPU per wake-up; the program fails when the epoll
// dispatcher's at 4,000 idle sockets is more than 25 % above its own at 100.
#include <QCoreApplication>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "EpollEventDispatcher.h"

namespace {

constexpr int kWakeUpsPerTurn = 2000;
constexpr int kTurns = 10;
constexpr int kFewSockets = 100;
constexpr int kManySockets = 4000;
constexpr double kMaxGrowth = 1.25;

bool g_isTargetMissed = false;
std::map<int, double> g_epollMicros;

double threadCpuSeconds()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

struct SocketPair
{
    int fds[2] = {-1, -1};
    SocketPair() { socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds); }
    ~SocketPair()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
};

// A thread holding idle sockets and one it is woken for; each turn, asked
// for through the semaphores, it wakes up for that one a number of times
// and adds the CPU it spent.
class WakeUpThread : public QThread
{
public:
    WakeUpThread(bool isEpoll, int idleSockets)
        : m_idleSockets(idleSockets)
    {
        if (isEpoll) {
            setEventDispatcher(new EpollEventDispatcher);
        }
        start();
    }
    ~WakeUpThread() override
    {
        m_isEnding = true;
        m_go.release();
        wait();
    }

    void runTurn()
    {
        m_go.release();
        m_done.acquire();
    }
    double microsPerWakeUp() const { return m_seconds / double(m_wakeUps) * 1e6; }

protected:
    void run() override
    {
        std::vector<std::unique_ptr<SocketPair>> idle;
        std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
        for (int i = 0; i < m_idleSockets; ++i) {
            idle.push_back(std::make_unique<SocketPair>());
            notifiers.push_back(
                std::make_unique<QSocketNotifier>(idle.back()->fds[0], QSocketNotifier::Read));
        }
        SocketPair active;
        QSocketNotifier notifier(active.fds[0], QSocketNotifier::Read);
        bool isRead = false;
        QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
            char byte;
            isRead = ::read(active.fds[0], &byte, 1) == 1;
        });
        for (;;) {
            m_go.acquire();
            if (m_isEnding) {
                return;
            }
            const double start = threadCpuSeconds();
            for (int i = 0; i < kWakeUpsPerTurn; ++i) {
                isRead = false;
                if (::write(active.fds[1], "x", 1) != 1) {
                    break;
                }
                while (!isRead) {
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                }
            }
            m_seconds += threadCpuSeconds() - start;
            m_wakeUps += kWakeUpsPerTurn;
            m_done.release();
        }
    }

private:
    int m_idleSockets;
    QSemaphore m_go;
    QSemaphore m_done;
    std::atomic<bool> m_isEnding {false};
    double m_seconds = 0;
    qint64 m_wakeUps = 0;
};

void BM_WakeUpWithIdleSockets(benchmark::State &state)
{
    const int idleSockets = int(state.range(0));
    WakeUpThread epoll(true, idleSockets);
    WakeUpThread qt(false, idleSockets);
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            epoll.runTurn();
            qt.runTurn();
        }
    }
    state.counters["idle_sockets"] = idleSockets;
    state.counters["epoll_us_per_wake_up"] = epoll.microsPerWakeUp();
    state.counters["qt_us_per_wake_up"] = qt.microsPerWakeUp();
    state.counters["epoll_over_qt"] = epoll.microsPerWakeUp() / qt.microsPerWakeUp();
    g_epollMicros[idleSockets] = epoll.microsPerWakeUp();
    std::printf("%d idle sockets: %.2f us per wake-up on epoll, %.2f on Qt's dispatcher\n",
                idleSockets, epoll.microsPerWakeUp(), qt.microsPerWakeUp());
}
BENCHMARK(BM_WakeUpWithIdleSockets)
    ->ArgName("idle_sockets")
    ->Arg(kFewSockets)
    ->Arg(kManySockets)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void checkGrowth()
{
    if (g_epollMicros.count(kFewSockets) == 0 || g_epollMicros.count(kManySockets) == 0) {
        return;
    }
    const double growth = g_epollMicros[kManySockets] / g_epollMicros[kFewSockets];
    std::printf("epoll wake-up at %d idle sockets against %d: %.2f (target <= %.2f)\n",
                kManySockets, kFewSockets, growth, kMaxGrowth);
    if (growth > kMaxGrowth) {
        std::printf("MISSED: the wake-up cost grows with the idle sockets\n");
        g_isTargetMissed = true;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Both threads' sockets at once.
    rlimit limit {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    const int result = bench_support::runBenchmarks(argc, argv, checkGrowth);
    return result != 0 ? result : (g_isTargetMissed ? 1 : 0);
}
