// One engine event delivered to 1, 100 and 10,000 connected listeners, each of
// which reads the event's type and one field, against the same number of
// virtual calls through an array of pointers doing the same work, both in
// the same run. "ratio" is the plain calls' time over the deliveries' time
// (1.0 = as fast as plain virtual calls). The event takes the road every
// engine event takes: from a sub-engine's signal through the engine.

#include "BenchSupport.h"
#include "EngineImpl.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationEngineImpl.h"
#include "impl/StorageImpl.h"

#include <QObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

// Outside the anonymous namespace and not final, so that the compiler cannot
// know every class in the hierarchy and turn the reference calls into
// inlined code: they stay calls through the vtable.
namespace engine_event_bench {

class PlainListener
{
public:
    virtual ~PlainListener();
    virtual void onEngineEvent(const EngineEvent &event) = 0;
};

PlainListener::~PlainListener() = default;

class SummingPlainListener : public PlainListener
{
public:
    void onEngineEvent(const EngineEvent &event) override;
    qint64 m_sum = 0;
};

} // namespace engine_event_bench

namespace {

using bench_support::benchFolder;
using bench_support::Clock;
using engine_event_bench::PlainListener;
using engine_event_bench::SummingPlainListener;

// What every listener does with an event: its kind decides the cast.
inline qint64 readEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserToRoomRelationCreated)
        return static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).m_roomId;
    return 0;
}

} // namespace

void engine_event_bench::SummingPlainListener::onEngineEvent(const EngineEvent &event)
{
    m_sum += readEvent(event);
}

namespace {

class Listener : public QObject
{
public:
    void onEngineEvent(const EngineEvent &event) { m_sum += readEvent(event); }
    qint64 m_sum = 0;
};

void FanOut(benchmark::State &state)
{
    const int listenerCount = int(state.range(0));
    // About 100,000 deliveries per batch, so that the clock costs nothing.
    const int emitsPerBatch = std::max(1, 100000 / listenerCount);

    QTemporaryDir directory(benchFolder() + QStringLiteral("/engine-event-bench-XXXXXX"));
    engine_impl::EngineImpl engine(new StorageImpl(directory.filePath(QStringLiteral("bench.db"))),
                                   nullptr);

    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::unique_ptr<SummingPlainListener>> plainListeners;
    std::vector<PlainListener *> plainCalls;
    for (int i = 0; i < listenerCount; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        QObject::connect(&engine, &Engine::engineEvent, listeners.back().get(),
                         &Listener::onEngineEvent);
        plainListeners.push_back(std::make_unique<SummingPlainListener>());
        plainCalls.push_back(plainListeners.back().get());
    }
    const UserToRoomRelationCreatedEngineEvent event(3, 4);
    PlainListener *const *calls = plainCalls.data();
    // The whole road of an event: the sub-engine's signal, the engine's
    // relay slot, the engine's signal and its listeners.
    auto *subEngine = static_cast<engine_impl::UserToRoomRelationEngineImpl *>(
        engine.userToRoomRelationEngine());

    double engineSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < emitsPerBatch; ++i)
            emit subEngine->engineEvent(event);
        const auto t1 = Clock::now();
        for (int i = 0; i < emitsPerBatch; ++i) {
            for (int j = 0; j < listenerCount; ++j)
                calls[j]->onEngineEvent(event);
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += seconds;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(seconds);
    }

    qint64 expected = 4 * qint64(emitsPerBatch) * qint64(state.iterations());
    for (int i = 0; i < listenerCount; ++i) {
        if (listeners[size_t(i)]->m_sum != expected
            || plainListeners[size_t(i)]->m_sum != expected) {
            state.SkipWithError("a listener missed deliveries");
            return;
        }
    }
    const double deliveries = double(listenerCount) * emitsPerBatch * double(state.iterations());
    state.counters["deliveries_per_s"] = deliveries / engineSeconds;
    state.counters["plain_calls_per_s"] = deliveries / plainSeconds;
    state.counters["ratio"] = plainSeconds / engineSeconds;
    state.counters["ns_per_delivery"] = engineSeconds * 1e9 / deliveries;
    state.counters["ns_per_plain_call"] = plainSeconds * 1e9 / deliveries;
}

BENCHMARK(FanOut)->Arg(1)->Arg(100)->Arg(10000)->UseManualTime()->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
