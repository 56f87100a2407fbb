// Round trips and streaming through the server core's TLS connections,
// against a four-thread TLS echo server on the same listener, socket class,
// certificate and clients, measured in the same run.
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchCertificate.h"
#include "BenchFrameClientSet.h"
#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "ServerErrorEvent.h"
#include "TlsEchoServer.h"
#include "impl/ConnectionByteBudget.h"
#include "serialization/DataFrame.h"

using server_bench_support::benchCertificate;
using server_bench_support::BenchServerCore;
using tcp_connection_impl::ConnectionByteBudget;

namespace {

constexpr int kConnections = 64;
constexpr int kOutstanding = 8;
constexpr int kRequestsPerConnection = 500;
constexpr int kClientThreads = 4;
constexpr int kStreamFrameDataBytes = 1024 * 1024;
constexpr int kStreamFramesPerRound = 64;
constexpr int kStreamOutstanding = 4;
// What one round may take before the run fails: far more than a sound
// server needs.
constexpr int kRoundTimeoutMillis = 60000;
// What the process-wide budgets' bookkeeping may add to a frame's time.
constexpr double kMaxBookkeepingCost = 0.03;

QByteArray requestFrame(int explanationBytes)
{
    const client_server_protocol::ServerErrorEvent message(
        QString(explanationBytes, QLatin1Char('r')));
    return DataFrame(message.toByteArray()).toByteArray();
}

QString databasePath()
{
    return bench_support::benchFolder() + QStringLiteral("/server_frames_bench.db");
}

void removeDatabase()
{
    for (const char *suffix : {"", "-wal", "-shm"}) {
        QFile::remove(databasePath() + QLatin1String(suffix));
    }
}

// Both servers and their clients, made on first use and kept for every
// benchmark of the run.
struct World
{
    World()
    {
        removeDatabase();
        core = std::make_unique<BenchServerCore>(databasePath(),
                                                 HostPort(QStringLiteral("127.0.0.1"), 0));
        core->answerEveryMessage();
        echo = std::make_unique<TlsEchoServer>(benchCertificate().loaded);
        const QByteArray small = requestFrame(48);
        // The stream's frames carry 1 MiB of data, the message's own header
        // and the text's length included.
        const qsizetype overhead = requestFrame(0).size() - DataFrame::kHeaderSize;
        const QByteArray large = requestFrame(int(kStreamFrameDataBytes - overhead));
        coreClients = std::make_unique<BenchFrameClientSet>(kConnections, kClientThreads,
                                                            core->port(), small);
        echoClients = std::make_unique<BenchFrameClientSet>(kConnections, kClientThreads,
                                                            echo->port(), small);
        coreStream = std::make_unique<BenchFrameClientSet>(1, 1, core->port(), large);
        echoStream = std::make_unique<BenchFrameClientSet>(1, 1, echo->port(), large);
        streamFrameBytes = large.size();
        for (BenchFrameClientSet *clients :
             {coreClients.get(), echoClients.get(), coreStream.get(), echoStream.get()}) {
            if (!clients->connectAll()) {
                std::fprintf(stderr, "The bench clients could not connect.\n");
                std::exit(2);
            }
            // The first round also carries the core's protocol sniffing and
            // the move of each socket to its thread.
            if (clients->run(10, 1, kRoundTimeoutMillis) < 0) {
                std::fprintf(stderr, "The first round did not come back in time.\n");
                std::exit(2);
            }
        }
    }

    ~World()
    {
        coreClients.reset();
        echoClients.reset();
        coreStream.reset();
        echoStream.reset();
        echo.reset();
        core.reset();
        removeDatabase();
    }

    std::unique_ptr<BenchServerCore> core;
    std::unique_ptr<TlsEchoServer> echo;
    std::unique_ptr<BenchFrameClientSet> coreClients;
    std::unique_ptr<BenchFrameClientSet> echoClients;
    std::unique_ptr<BenchFrameClientSet> coreStream;
    std::unique_ptr<BenchFrameClientSet> echoStream;
    qsizetype streamFrameBytes = 0;
};

std::unique_ptr<World> g_world;

World &world()
{
    if (!g_world) {
        g_world = std::make_unique<World>();
    }
    return *g_world;
}

// False, with the benchmark failed, when a round did not come back in time.
bool roundsFinished(benchmark::State &state, double coreSeconds, double echoSeconds)
{
    if (bench_support::checkThat("rounds answered within the time-out",
                                 coreSeconds >= 0 && echoSeconds >= 0)) {
        return true;
    }
    state.SkipWithError(coreSeconds < 0 ? "the core did not answer a round in time"
                                        : "the echo server did not answer a round in time");
    return false;
}

void reportRatio(benchmark::State &state, const char *unit, double perIteration, double coreSeconds,
                 double echoSeconds)
{
    const double iterations = double(state.iterations());
    const double corePerSecond = perIteration * iterations / coreSeconds;
    const double echoPerSecond = perIteration * iterations / echoSeconds;
    state.counters[std::string("core_") + unit] = corePerSecond;
    state.counters[std::string("echo_") + unit] = echoPerSecond;
    state.counters["core_over_echo"] = corePerSecond / echoPerSecond;
    std::printf("%s: core %.1f, echo %.1f\n", unit, corePerSecond, echoPerSecond);
    bench_support::checkAtLeast((std::string(unit) + ", core over echo").c_str(),
                                corePerSecond / echoPerSecond, 0.5);
}

// 64 connections with 8 requests outstanding each; the core answers through
// its main thread, the echo server on its socket threads.
void BM_RoundTrips(benchmark::State &state)
{
    World &w = world();
    double coreSeconds = 0;
    double echoSeconds = 0;
    for (auto _ : state) {
        const double core
            = w.coreClients->run(kRequestsPerConnection, kOutstanding, kRoundTimeoutMillis);
        const double echo
            = w.echoClients->run(kRequestsPerConnection, kOutstanding, kRoundTimeoutMillis);
        if (!roundsFinished(state, core, echo)) {
            return;
        }
        coreSeconds += core;
        echoSeconds += echo;
        state.SetIterationTime(core);
    }
    reportRatio(state, "round_trips_per_s", double(kConnections) * kRequestsPerConnection,
                coreSeconds, echoSeconds);
}
BENCHMARK(BM_RoundTrips)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One connection streaming 1 MiB frames, each answered with the same frame;
// MB/s counts the client's sent bytes.
void BM_StreamMegabyteFrames(benchmark::State &state)
{
    World &w = world();
    double coreSeconds = 0;
    double echoSeconds = 0;
    for (auto _ : state) {
        const double core
            = w.coreStream->run(kStreamFramesPerRound, kStreamOutstanding, kRoundTimeoutMillis);
        const double echo
            = w.echoStream->run(kStreamFramesPerRound, kStreamOutstanding, kRoundTimeoutMillis);
        if (!roundsFinished(state, core, echo)) {
            return;
        }
        coreSeconds += core;
        echoSeconds += echo;
        state.SetIterationTime(core);
    }
    reportRatio(state, "mb_per_s", double(kStreamFramesPerRound) * double(w.streamFrameBytes) / 1e6,
                coreSeconds, echoSeconds);
}
BENCHMARK(BM_StreamMegabyteFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The core's frames on the same connections with the budgets' bookkeeping
// off and on in turns, the order swapped every iteration so that a drift of
// the machine weighs on both alike: what the bookkeeping adds to a frame's
// way through the core, round trips and 1 MiB frames each, as the median of
// the iterations' ratios, which a stall of the machine in one run moves
// little.
void BM_BudgetBookkeeping(benchmark::State &state)
{
    World &w = world();
    std::vector<double> roundTripRatios;
    std::vector<double> streamRatios;
    double roundTripSeconds[2] = {0, 0};
    int turn = 0;
    for (auto _ : state) {
        const bool order[2] = {turn % 2 != 0, turn % 2 == 0};
        ++turn;
        double roundTrips[2] = {0, 0};
        double streams[2] = {0, 0};
        for (const bool isOn : order) {
            ConnectionByteBudget::setBookkeepingEnabled(isOn);
            // Runs twice and four times as long as the other benchmarks',
            // so that each takes some 50 ms.
            roundTrips[isOn] = w.coreClients->run(2 * kRequestsPerConnection, kOutstanding);
            streams[isOn] = w.coreStream->run(4 * kStreamFramesPerRound, kStreamOutstanding);
        }
        roundTripRatios.push_back(roundTrips[1] / roundTrips[0]);
        streamRatios.push_back(streams[1] / streams[0]);
        roundTripSeconds[0] += roundTrips[0];
        roundTripSeconds[1] += roundTrips[1];
        state.SetIterationTime(roundTrips[0] + roundTrips[1] + streams[0] + streams[1]);
    }
    ConnectionByteBudget::setBookkeepingEnabled(true);
    const double roundTripCost = median(roundTripRatios) - 1;
    const double streamCost = median(streamRatios) - 1;
    const double frames = double(state.iterations()) * kConnections * 2 * kRequestsPerConnection;
    state.counters["round_trip_us_off"] = 1e6 * roundTripSeconds[0] / frames;
    state.counters["round_trip_us_on"] = 1e6 * roundTripSeconds[1] / frames;
    state.counters["round_trip_cost"] = roundTripCost;
    state.counters["stream_cost"] = streamCost;
    std::printf("budget bookkeeping: round trips %+.2f %%, 1 MiB frames %+.2f %% (target <= "
                "%.0f %%)\n",
                100 * roundTripCost, 100 * streamCost, 100 * kMaxBookkeepingCost);
    bench_support::checkAtMost("budget bookkeeping, round trips", roundTripCost,
                               kMaxBookkeepingCost);
    bench_support::checkAtMost("budget bookkeeping, 1 MiB frames", streamCost, kMaxBookkeepingCost);
}
BENCHMARK(BM_BudgetBookkeeping)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(64);

} // namespace

int main(int argc, char **argv)
{
    // The core's per-connection debug lines would be timed along with it;
    // the echo server writes none.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    return bench_support::runBenchmarks(argc, argv, [] { g_world.reset(); });
}
