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

void reportRatio(benchmark::State &state, double bytesPerIteration)
{
    const double memcpyRate = memcpyBytesPerSecond(size_t(bytesPerIteration));
    state.counters["bytes_per_second"] = benchmark::Counter(
        bytesPerIteration * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["memcpy_bytes_per_second"] = memcpyRate;
    state.SetBytesProcessed(int64_t(bytesPerIteration * double(state.iterations())));
    // The ratio itself is computed by the caller's counters: Google Benchmark
    // divides rates by time, so store the reference and let kIsRate do the work.
    state.counters["ratio_to_memcpy"] = benchmark::Counter(
        bytesPerIteration * double(state.iterations()) / memcpyRate, benchmark::Counter::kIsRate);
}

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

void BM_ArgListEncodeSmallItems(benchmark::State &state)
{
    const int count = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        ArgList list = manySmallItems(count);
        bytes = list.toByteArray().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["items_per_second"]
        = benchmark::Counter(3.0 * count * double(state.iterations()), benchmark::Counter::kIsRate);
    reportRatio(state, double(bytes));
}
BENCHMARK(BM_ArgListEncodeSmallItems)->Arg(1000);

void BM_ArgListParseSmallItems(benchmark::State &state)
{
    const QByteArray bytes = manySmallItems(int(state.range(0))).toByteArray();
    for (auto _ : state) {
        ArgList list;
        benchmark::DoNotOptimize(ArgList::fromByteArray(bytes, &list));
    }
    state.counters["items_per_second"] = benchmark::Counter(
        3.0 * double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
    reportRatio(state, double(bytes.size()));
}
BENCHMARK(BM_ArgListParseSmallItems)->Arg(1000);

void BM_ArgListEncodeLargeByteArray(benchmark::State &state)
{
    const QByteArray payload(int(state.range(0)), 'p');
    for (auto _ : state) {
        ArgList list;
        list.addByteArray(payload);
        benchmark::DoNotOptimize(list.toByteArray().constData());
    }
    reportRatio(state, double(payload.size()));
}
BENCHMARK(BM_ArgListEncodeLargeByteArray)->Arg(64 << 10)->Arg(8 << 20);

void BM_ArgListParseLargeByteArray(benchmark::State &state)
{
    ArgList source;
    source.addByteArray(QByteArray(int(state.range(0)), 'p'));
    const QByteArray bytes = source.toByteArray();
    for (auto _ : state) {
        ArgList list;
        ArgList::fromByteArray(bytes, &list);
        QByteArray value;
        list.getByteArray(0, &value);
        benchmark::DoNotOptimize(value.constData());
    }
    reportRatio(state, double(bytes.size()));
}
BENCHMARK(BM_ArgListParseLargeByteArray)->Arg(64 << 10)->Arg(8 << 20);

void BM_DataFrameToByteArray(benchmark::State &state)
{
    const DataFrame frame(QByteArray(int(state.range(0)), 'd'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.toByteArray().constData());
    }
    reportRatio(state, double(state.range(0)));
}
BENCHMARK(BM_DataFrameToByteArray)->Arg(64)->Arg(64 << 10)->Arg(8 << 20);

// A stream of frames of one size arriving in a receive buffer, all read off.
void BM_DataFrameReadStream(benchmark::State &state)
{
    const int frameSize = int(state.range(0));
    const int frames = std::max(1, (16 << 20) / frameSize);
    QByteArray stream;
    for (int i = 0; i < frames; ++i) {
        stream += DataFrame(QByteArray(frameSize, char(i))).toByteArray();
    }
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray buffer = stream;
        buffer.detach();
        state.ResumeTiming();
        int read = 0;
        for (DataFrame f = DataFrame::readFrom(&buffer); !f.isNull();
             f = DataFrame::readFrom(&buffer)) {
            ++read;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["frames_per_second"] = benchmark::Counter(
        double(frames) * double(state.iterations()), benchmark::Counter::kIsRate);
    reportRatio(state, double(stream.size()));
}
BENCHMARK(BM_DataFrameReadStream)->Arg(64)->Arg(64 << 10)->Arg(8 << 20);

} // namespace

BENCHMARK_MAIN();
