#pragma once

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

class ArgList;
class Storage;
class User;
struct sqlite3;

namespace engine_impl {
class EngineImpl;
}

// What the benchmark programs share: where their databases go, how a pass
// is timed and committed, and the fixtures built the same way in each.
namespace bench_support {

using Clock = std::chrono::steady_clock;

// Commit costs no disk flush in memory-backed storage, so that what is
// compared is the work of the two code paths, not the disk.
QString benchFolder();

double secondsSince(Clock::time_point start);
qint64 millisSince(Clock::time_point start);

// Serves the event loop, waiting for events rather than spinning, until the
// condition holds (true) or the time is up (false).
bool serveUntil(const std::function<bool()> &condition, int timeoutMillis);

// The SQLite handle under the storage's connection, named by its file path.
sqlite3 *storageConnection(const QString &path);

bool isInTransaction(const QString &path);

// Lets the storage's 0 ms timer commit the pass, spinning the event loop
// without waiting.
void commitPass(const QString &path);

// The same, waiting up to a millisecond per turn and giving up after a
// minute.
void finishPass(const QString &path);

// An active, non-admin user whose times follow from its id.
User benchUser(qint64 userId);

// The engine as the server builds it (engine over the storage cache over
// the SQLite storage); *cache is what the engine was given.
std::unique_ptr<engine_impl::EngineImpl> engineOverCache(const QString &path, Storage **cache);

// Runs the benchmarks named on the command line under an application
// object, which the storage's commit timer wants; afterRun goes while that
// object still exists.
int runBenchmarks(int argc, char **argv, const std::function<void()> &afterRun = {});

// Rows per second through the engine and straight on the storage, and the
// storage's time over the engine's.
void reportEngineAgainstStorage(benchmark::State &state, qint64 rows, double engineSeconds,
                                double storageSeconds);

// Records a figure against its target; the last value recorded under each
// name is printed with its target once the benchmarks ran, and a figure that
// misses makes runBenchmarks fail. True when the figure holds.
bool checkAtLeast(const char *figure, double value, double target);
bool checkAtMost(const char *figure, double value, double target);
// A condition the run must meet (a server that kept its connections, a
// peer that answered in time); a failed one makes runBenchmarks fail.
bool checkThat(const char *what, bool holds);
bool anyCheckFailed();
// The figures recorded, each with its target; what runBenchmarks prints.
void printFigures();
// Ends the benchmark with the error, and makes runBenchmarks fail.
void failRun(benchmark::State &state, const char *why);

// Two blocks of one size for a memcpy reference. The destination starts
// half a page away from the source (modulo 4096): blocks a few bytes apart
// modulo a page make the CPU's loads wait on stores they only seem to
// depend on, and memcpy then runs at a fraction of its speed.
class CopyBuffers
{
public:
    explicit CopyBuffers(size_t size);
    ~CopyBuffers();
    CopyBuffers(const CopyBuffers &) = delete;
    CopyBuffers &operator=(const CopyBuffers &) = delete;

    size_t size() const { return m_size; }
    // One copy of the block; the seconds it took.
    double timedCopy();

private:
    size_t m_size;
    char *m_memory;
    char *m_source;
    char *m_destination;
    size_t m_round = 0;
};

// Two ways of doing the same work, timed back to back in each iteration;
// the first is the benchmark's time. Reports both in milliseconds per
// iteration and the second's time over the first's.
template<typename First, typename Second>
void timeSideBySide(benchmark::State &state, First first, Second second, const char *firstName,
                    const char *secondName, const char *ratioName)
{
    double firstSeconds = 0;
    double secondSeconds = 0;
    for (auto _ : state) {
        const auto firstStart = Clock::now();
        benchmark::DoNotOptimize(first());
        const auto secondStart = Clock::now();
        benchmark::DoNotOptimize(second());
        const auto secondEnd = Clock::now();
        const double seconds = std::chrono::duration<double>(secondStart - firstStart).count();
        firstSeconds += seconds;
        secondSeconds += std::chrono::duration<double>(secondEnd - secondStart).count();
        state.SetIterationTime(seconds);
    }
    const double iterations = double(state.iterations());
    state.counters[firstName] = firstSeconds * 1000 / iterations;
    state.counters[secondName] = secondSeconds * 1000 / iterations;
    state.counters[ratioName] = secondSeconds / firstSeconds;
}

// One callable that runs work rounds times and sums what the runs return.
template<typename Work>
auto repeated(int rounds, Work work)
{
    return [rounds, work] {
        qsizetype total = 0;
        for (int i = 0; i < rounds; ++i) {
            total += work();
        }
        return total;
    };
}

// A whole protocol frame (its two-byte type code, then its payload): the
// payload parsed in place, and a payload written back behind the frame's
// type code.
bool parsePayload(const QByteArray &frame, ArgList *args);
QByteArray withTypeCode(const QByteArray &frame, const ArgList &payload);

// The size of frame once decoded into its message class and encoded again.
qsizetype decodeAndEncode(const QByteArray &frame);

// rounds decodes and encodes of frame through the message classes against
// rounds runs of argList, the reference that handles the same payload with
// ArgList alone; timed side by side with the message classes first.
template<typename ArgListWork>
void timeMessagesAgainstArgList(benchmark::State &state, const QByteArray &frame, int rounds,
                                ArgListWork argList)
{
    timeSideBySide(state, repeated(rounds, [&frame] { return decodeAndEncode(frame); }),
                   repeated(rounds, [&frame, &argList] { return argList(frame); }), "message_ms",
                   "arg_list_ms", "arg_list_over_message");
}

} // namespace bench_support
