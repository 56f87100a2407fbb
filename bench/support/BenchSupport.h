#pragma once

#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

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

} // namespace bench_support
