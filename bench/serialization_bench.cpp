// Encoding and parsing of argument lists and stream frames, each measured
// beside a plain memcpy of the same bytes, timed in the same iterations.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"
#include "serialization/DataFrame.h"

#include <QtGlobal>

#include <chrono>

namespace {

// Times each iteration's work and, right after it in the same iteration, a
// memcpy of as many bytes between buffers that do not alias; the work's
// time goes to the benchmark, both sums to the ratio.
class IterationClock
{
public:
    IterationClock(benchmark::State &state, size_t bytesPerIteration)
        : m_state(state)
        , m_copy(bytesPerIteration)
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
        m_copySeconds += m_copy.timedCopy();
    }

    // Throughput of the measured work, memcpy's throughput on blocks of the
    // same size, and the first over the second.
    void reportRatio() const
    {
        const double bytes = double(m_copy.size()) * double(m_state.iterations());
        const double rate = m_totalSeconds > 0 ? bytes / m_totalSeconds : 0;
        const double memcpyRate = m_copySeconds > 0 ? bytes / m_copySeconds : 0;
        m_state.SetBytesProcessed(int64_t(bytes));
        m_state.counters["memcpy_bytes_per_second"] = memcpyRate;
        m_state.counters["ratio_to_memcpy"] = memcpyRate > 0 ? rate / memcpyRate : 0;
    }

private:
    benchmark::State &m_state;
    bench_support::CopyBuffers m_copy;
    double m_totalSeconds = 0;
    double m_copySeconds = 0;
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
    IterationClock clock(state, size_t(manySmallItems(count).toByteArray().size()));
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list = manySmallItems(count);
            benchmark::DoNotOptimize(list.toByteArray().size());
        });
    }
    setItemsPerSecond(state, 3.0 * count);
    clock.reportRatio();
}
BENCHMARK(BM_ArgListEncodeSmallItems)->UseManualTime()->Arg(1000);

void BM_ArgListParseSmallItems(benchmark::State &state)
{
    const QByteArray bytes = manySmallItems(int(state.range(0))).toByteArray();
    IterationClock clock(state, size_t(bytes.size()));
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list;
            benchmark::DoNotOptimize(ArgList::fromByteArray(bytes, &list));
        });
    }
    setItemsPerSecond(state, 3.0 * double(state.range(0)));
    clock.reportRatio();
}
BENCHMARK(BM_ArgListParseSmallItems)->UseManualTime()->Arg(1000);

void BM_ArgListEncodeLargeByteArray(benchmark::State &state)
{
    const QByteArray payload(int(state.range(0)), 'p');
    IterationClock clock(state, size_t(payload.size()));
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list;
            list.addByteArray(payload);
            benchmark::DoNotOptimize(list.toByteArray().constData());
        });
    }
    clock.reportRatio();
}
BENCHMARK(BM_ArgListEncodeLargeByteArray)->UseManualTime()->Arg(64 << 10)->Arg(8 << 20);

void BM_ArgListParseLargeByteArray(benchmark::State &state)
{
    ArgList source;
    source.addByteArray(QByteArray(int(state.range(0)), 'p'));
    const QByteArray bytes = source.toByteArray();
    IterationClock clock(state, size_t(bytes.size()));
    for (auto _ : state) {
        clock.measure([&] {
            ArgList list;
            ArgList::fromByteArray(bytes, &list);
            QByteArray value;
            list.getByteArray(0, &value);
            benchmark::DoNotOptimize(value.constData());
        });
    }
    clock.reportRatio();
}
BENCHMARK(BM_ArgListParseLargeByteArray)->UseManualTime()->Arg(64 << 10)->Arg(8 << 20);

void BM_DataFrameToByteArray(benchmark::State &state)
{
    const DataFrame frame(QByteArray(int(state.range(0)), 'd'));
    IterationClock clock(state, size_t(state.range(0)));
    for (auto _ : state) {
        clock.measure([&] { benchmark::DoNotOptimize(frame.toByteArray().constData()); });
    }
    clock.reportRatio();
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
    IterationClock clock(state, size_t(stream.size()));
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
    clock.reportRatio();
}
BENCHMARK(BM_DataFrameReadStream)->UseManualTime()->Arg(64)->Arg(64 << 10)->Arg(8 << 20);

// Measures the mended form in the benchmark loop and the former form in the
// same iterations, right after it, for as long as the former form's runs
// stay under half a second in all (at least once); reports both and how many
// times faster the mended one is.
template<typename Mended, typename Former>
void compareWithFormerForm(benchmark::State &state, Mended &&mended, Former &&former)
{
    double mendedTotal = 0;
    double formerTotal = 0;
    int formerRuns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mended();
        const auto mendedEnd = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(mendedEnd - start).count();
        state.SetIterationTime(seconds);
        mendedTotal += seconds;
        if (formerRuns == 0 || formerTotal < 0.5) {
            former();
            formerTotal
                += std::chrono::duration<double>(std::chrono::steady_clock::now() - mendedEnd)
                       .count();
            ++formerRuns;
        }
    }
    const double mendedSeconds = mendedTotal / double(state.iterations());
    const double formerSeconds = formerTotal / formerRuns;
    state.counters["mended_seconds"] = mendedSeconds;
    state.counters["former_seconds"] = formerSeconds;
    state.counters["former_over_mended"] = formerSeconds / mendedSeconds;
}

// 8 MiB of Bool items, as one frame from a peer can carry them.
ArgList manyBools()
{
    QByteArray bytes;
    bytes.reserve(8 << 20);
    for (int i = 0; i < (4 << 20); ++i) {
        bytes.append("\x01\x01", 2);
    }
    ArgList list;
    ArgList::fromByteArray(bytes, &list);
    return list;
}

// The debug text as it was made before it had a budget: every item, each
// through a text of its own, which is what the former form did for Bools.
QString formerBoolListText(const ArgList &list)
{
    QString text = QStringLiteral("ArgList[");
    for (qint64 i = 0; i < list.count(); ++i) {
        if (i > 0) {
            text += QLatin1String(", ");
        }
        bool value = false;
        list.getBool(i, &value);
        text += ArgList::ValueType(ArgList::ValueType::Bool).name()
            + (value ? QLatin1String(":true") : QLatin1String(":false"));
    }
    text += QLatin1Char(']');
    return text;
}

void BM_ArgListToStringOfManyBools(benchmark::State &state)
{
    const ArgList list = manyBools();
    qsizetype formerSize = 0;
    compareWithFormerForm(
        state, [&] { benchmark::DoNotOptimize(list.toString().size()); },
        [&] { formerSize = formerBoolListText(list).size(); });
    state.counters["mended_text_chars"] = double(list.toString().size());
    state.counters["former_text_chars"] = double(formerSize);
}
BENCHMARK(BM_ArgListToStringOfManyBools)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reader's text held the list's text twice before.
void BM_ArgReaderToStringOfManyBools(benchmark::State &state)
{
    const QByteArray bytes = manyBools().toByteArray();
    ArgReader reader(bytes);
    ArgList list;
    ArgList::fromByteArray(bytes, &list);
    compareWithFormerForm(
        state, [&] { benchmark::DoNotOptimize(reader.toString().size()); },
        [&] {
            const QString text = QStringLiteral("ArgReader[m_args=") + formerBoolListText(list)
                + formerBoolListText(list) + QStringLiteral(", m_nextIndex=0, m_errorText=]");
            benchmark::DoNotOptimize(text.size());
        });
}
BENCHMARK(BM_ArgReaderToStringOfManyBools)->UseManualTime()->Unit(benchmark::kMillisecond);

// Levels of nested lists, each holding its share of Bool items and then the
// next level, about `megabytes` MiB in all.
QByteArray nestedLevels(int levels, int megabytes)
{
    const int boolsPerLevel = (megabytes << 20) / 2 / levels;
    QList<qint32> sizes(levels + 1);
    sizes[levels] = 2 * boolsPerLevel;
    for (int level = levels - 1; level >= 0; --level) {
        sizes[level] = 2 * boolsPerLevel + 5 + sizes[level + 1];
    }
    QByteArray bytes;
    bytes.reserve(sizes[0]);
    for (int level = 0; level <= levels; ++level) {
        for (int i = 0; i < boolsPerLevel; ++i) {
            bytes.append("\x01\x01", 2);
        }
        if (level < levels) {
            bytes.append(char(ArgList::ValueType::ArgList));
            bytes.append(reinterpret_cast<const char *>(&sizes[level + 1]), 4);
        }
    }
    return bytes;
}

void BM_ArgListNestedDescent(benchmark::State &state)
{
    const int levels = int(state.range(0));
    ArgList top;
    ArgList::fromByteArray(nestedLevels(levels, int(state.range(1))), &top);
    auto descend = [&](bool former) {
        ArgList current = top;
        for (int level = 0; level < levels; ++level) {
            ArgList next;
            current.getArgList(current.count() - 1, &next);
            if (former) {
                // What every level cost before: a copy of its bytes, checked
                // again from the first to the last.
                ArgList parsed;
                ArgList::fromByteArray(next.toByteArray(), &parsed);
                next = parsed;
            }
            current = next;
        }
        benchmark::DoNotOptimize(current.count());
    };
    compareWithFormerForm(
        state, [&] { descend(false); }, [&] { descend(true); });
}
BENCHMARK(BM_ArgListNestedDescent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Args({200, 8})
    ->Args({2000, 8});

// 8 MiB of headers with impossible lengths in one arrival, read in one call.
void BM_DataFrameReadBadHeaderFlood(benchmark::State &state)
{
    QByteArray flood;
    for (int i = 0; i < (8 << 20) / 16; ++i) {
        flood += DataFrame::signature();
        const qint32 length = -1;
        flood.append(reinterpret_cast<const char *>(&length), 4);
        flood.append(4, '\0');
    }
    // The one line it logs is not what is measured.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    IterationClock clock(state, size_t(flood.size()));
    for (auto _ : state) {
        QByteArray buffer = flood;
        buffer.detach();
        clock.measure([&] { benchmark::DoNotOptimize(DataFrame::readFrom(&buffer).isNull()); });
    }
    qInstallMessageHandler(previous);
    clock.reportRatio();
}
BENCHMARK(BM_DataFrameReadBadHeaderFlood)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
