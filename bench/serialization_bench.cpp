// Encoding and parsing of argument lists and stream frames, each measured
// beside a plain memcpy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include "serialization/ArgList.h"
#include "serialization/DataFrame.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// Bytes per second of memcpy for a block of the given size, measured once.
double memcpyBytesPerSecond(size_t size)
{
    std::vector<char> from(size, 'x');
    std::vector<char> to(size);
    const int rounds = int(std::max<size_t>(8, (size_t(256) << 20) / std::max<size_t>(size, 1)));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::ClobberMemory();
        from[size_t(i) % size] = char(i);
    }
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(size) * rounds / seconds;
}

// Times one iteration's work and hands the time to the benchmark, keeping the
// sum for the throughput the ratio is taken from.
class IterationClock
{
public:
    explicit IterationClock(benchmark::State &state)
        : m_state(state)
    { }

    template<typename Work>
    void measure(Work &&work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_state.SetIterationTime(seconds);
        m_totalSeconds += seconds;
    }

    // Throughput of the measured work, memcpy's throughput on blocks of the
    // same size, and the first over the second.
    void reportRatio(double bytesPerIteration) const
    {
        const double bytes = bytesPerIteration * double(m_state.iterations());
        const double rate = m_totalSeconds > 0 ? bytes / m_totalSeconds : 0;
        const double memcpyRate = memcpyBytesPerSecond(size_t(bytesPerIteration));
        m_state.SetBytesProcessed(int64_t(bytes));
        m_state.counters["memcpy_bytes_per_second"] = memcpyRate;
        m_state.counters["ratio_to_memcpy"] = rate / memcpyRate;
    }

private:
    benchmark::State &m_state;
    double m_totalSeconds = 0;
};

ArgList manySmallItems(int count)
{
    ArgList list;
    for (int i = 0; i < count; ++i) {
        list.addInt32(i);
        list.addBool(i & 1);
        list.addInt64(qint64(i) << 20);
    }
    return list;
}

void setItemsPerSecond(benchmark::State &state, double itemsPerIteration)
{
    state.counters["items_per_second"] = benchmark::Counter(
        itemsPerIteration * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ArgListEncodeSmallItems(benchmark::State &state)
{
    const int count = int(state.range(0));
    qint64 bytes = 0;
    IterationClock clock(state);
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list = manySmallItems(count);
            bytes = list.toByteArray().size();
            benchmark::DoNotOptimize(bytes);
        });
    }
    setItemsPerSecond(state, 3.0 * count);
    clock.reportRatio(double(bytes));
}
BENCHMARK(BM_ArgListEncodeSmallItems)->UseManualTime()->Arg(1000);

void BM_ArgListParseSmallItems(benchmark::State &state)
{
    const QByteArray bytes = manySmallItems(int(state.range(0))).toByteArray();
    IterationClock clock(state);
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list;
            benchmark::DoNotOptimize(ArgList::fromByteArray(bytes, &list));
        });
    }
    setItemsPerSecond(state, 3.0 * double(state.range(0)));
    clock.reportRatio(double(bytes.size()));
}
BENCHMARK(BM_ArgListParseSmallItems)->UseManualTime()->Arg(1000);

void BM_ArgListEncodeLargeByteArray(benchmark::State &state)
{
    const QByteArray payload(int(state.range(0)), 'p');
    IterationClock clock(state);
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list;
            list.addByteArray(payload);
            benchmark::DoNotOptimize(list.toByteArray().constData());
        });
    }
    clock.reportRatio(double(payload.size()));
}
BENCHMARK(BM_ArgListEncodeLargeByteArray)->UseManualTime()->Arg(64 << 10)->Arg(8 << 20);

void BM_ArgListParseLargeByteArray(benchmark::State &state)
{
    ArgList source;
    source.addByteArray(QByteArray(int(state.range(0)), 'p'));
    const QByteArray bytes = source.toByteArray();
    IterationClock clock(state);
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list;
            ArgList::fromByteArray(bytes, &list);
            QByteArray value;
            list.getByteArray(0, &value);
            benchmark::DoNotOptimize(value.constData());
        });
    }
    clock.reportRatio(double(bytes.size()));
}
BENCHMARK(BM_ArgListParseLargeByteArray)->UseManualTime()->Arg(64 << 10)->Arg(8 << 20);

void BM_DataFrameToByteArray(benchmark::State &state)
{
    const DataFrame frame(QByteArray(int(state.range(0)), 'd'));
    IterationClock clock(state);
    for (auto _ : state) {
        clock.measure([&] { benchmark::DoNotOptimize(frame.toByteArray().constData()); });
    }
    clock.reportRatio(double(state.range(0)));
}
BENCHMARK(BM_DataFrameToByteArray)->UseManualTime()->Arg(64)->Arg(64 << 10)->Arg(8 << 20);

// A stream of frames of one size arriving in a receive buffer, all read off.
void BM_DataFrameReadStream(benchmark::State &state)
{
    const int frameSize = int(state.range(0));
    const int frames = std::max(1, (16 << 20) / frameSize);
    QByteArray stream;
    for (int i = 0; i < frames; ++i) {
        stream += DataFrame(QByteArray(frameSize, char(i))).toByteArray();
    }
    IterationClock clock(state);
    for (auto _ : state) {
        // The bytes arrive in the buffer outside the measured time.
        QByteArray buffer = stream;
        buffer.detach();
        clock.measure([&] {
            int read = 0;
            for (DataFrame f = DataFrame::readFrom(&buffer); !f.isNull();
                 f = DataFrame::readFrom(&buffer)) {
                ++read;
            }
            benchmark::DoNotOptimize(read);
        });
    }
    state.counters["frames_per_second"] = benchmark::Counter(
        double(frames) * double(state.iterations()), benchmark::Counter::kIsRate);
    clock.reportRatio(double(stream.size()));
}
BENCHMARK(BM_DataFrameReadStream)->UseManualTime()->Arg(64)->Arg(64 << 10)->Arg(8 << 20);

} // namespace

BENCHMARK_MAIN();
