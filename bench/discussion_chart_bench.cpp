// Discussion charts of a room with 1,000,000 messages: building from rows
// read in ascending id order, the cache's modifier calls, and the byte form
// kept in the cache's snapshot. FlatSet insert and remove are measured
// against a bare memmove of the same tail, which is what they cost beyond
// the bisection.
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstring>
#include <malloc.h>
#include <vector>

#include "DiscussionChart.h"
#include "FlatSet.h"
#include "TextMessage.h"

namespace {

// Google Benchmark cases that share one generated room. rows() makes the messages once per
// process, buildFromRows() turns them into a finished chart, and toMessage() turns a row into the
// argument the modifier calls take. The two modifier cases on a full room copy a prebuilt chart
// while the clock is paused, so that every iteration starts alike. The random generators have
// fixed seeds, so repeated runs do the same work and their figures can be compared.
constexpr qint64 kRoomId = 1;
constexpr int kMessageCount = 1000000;
constexpr int kModifierCalls = 100000;

// The few fields of a message that a chart is built from. A parentId of 0 marks a top-level
// message.
struct Row
{
    qint64 id;
    qint64 parentId;
    qint64 createdUtcMillis;
};

// One message in five is a reply to one of the last 2,000 top-level messages.
const std::vector<Row> &rows()
{
    // Built on the first call and then shared by reference. Callers that need to append, such as
    // BM_ModifiersRecentMessages, must take a copy.
    static const std::vector<Row> result = [] {
        std::vector<Row> r;
        r.reserve(kMessageCount);
        QRandomGenerator random(1);
        std::vector<qint64> topLevel;
        qint64 time = 1700000000000;
        for (qint64 id = 1; id <= kMessageCount; ++id) {
            // The step is 0 to 999 ms, so times never go back but neighbouring messages may share
            // one.
            time += random.bounded(1000);
            qint64 parent = 0;
            // The first message has nothing to reply to and is always top-level. The emptiness
            // test also keeps bounded() from being called with an empty window.
            if (!topLevel.empty() && random.bounded(5) == 0) {
                // The window is smaller than 2,000 early on: for id 2 it is 1, so a reply can only
                // go to message 1.
                const qsizetype window = std::min<qsizetype>(2000, topLevel.size());
                parent = topLevel[topLevel.size() - 1 - random.bounded(int(window))];
            } else {
                // Replies are never added here, so no generated reply has another reply as its
                // parent.
                topLevel.push_back(id);
            }
            r.push_back({id, parent, time});
        }
        return r;
    }();
    return result;
}

TextMessage toMessage(const Row &row)
{
    return TextMessage(row.id, 1, kRoomId, row.parentId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QString(), TextMessageProperties(),
                       row.createdUtcMillis, row.createdUtcMillis);
}

// What the storage does with its rows: ids come ascending, so every set
// insertion is an append and every map insertion goes at the end.
DiscussionChart buildFromRows(const std::vector<Row> &rows)
{
    FlatSet<qint64> topLevel;
    QMap<qint64, FlatSet<qint64>> replies;
    QMap<qint64, qint64> times;
    for (const Row &row : rows) {
        if (row.parentId > 0) {
            // operator[] creates the empty set on a parent's first reply, so parents without
            // replies have no entry in the map.
            replies[row.parentId].insert(row.id);
        } else {
            topLevel.insert(row.id);
        }
        // The end hint spares the search for the key's place, which pays only because the ids
        // ascend.
        times.insert(times.cend(), row.id, row.createdUtcMillis);
    }
    return DiscussionChart(kRoomId, topLevel, replies, times);
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void BM_BuildFromSortedRows(benchmark::State &state)
{
    const std::vector<Row> &r = rows();
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        DiscussionChart chart = buildFromRows(r);
        // Overwritten by each iteration, so the counter below reports the last one.
        bytes = heapInUse() - before;
        benchmark::DoNotOptimize(chart);
    }
    // Rate plus invert gives seconds per message, printed with a unit prefix: 3 iterations of
    // 1,000,000 messages in 0.6 s are 5,000,000 per second, inverted 200n.
    state.counters["ns_per_message"]
        = benchmark::Counter(double(state.iterations()) * kMessageCount,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_message"] = double(bytes) / kMessageCount;
}
BENCHMARK(BM_BuildFromSortedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Starts from an empty chart and hands over one message at a time. Making each TextMessage is part
// of the measured time.
void BM_BuildThroughModifiers(benchmark::State &state)
{
    const std::vector<Row> &r = rows();
    for (auto _ : state) {
        DiscussionChart chart(kRoomId, FlatSet<qint64>(), {}, {});
        for (const Row &row : r) {
            chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(toMessage(row));
        }
        benchmark::DoNotOptimize(chart);
    }
    state.counters["ns_per_message"]
        = benchmark::Counter(double(state.iterations()) * kMessageCount,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildThroughModifiers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cache's everyday mix on a full room: new messages and replies, edits
// (delete plus insert) and deletions of recent messages.
void BM_ModifiersRecentMessages(benchmark::State &state)
{
    std::vector<Row> r = rows();
    DiscussionChart base = buildFromRows(r);
    for (auto _ : state) {
        state.PauseTiming();
        DiscussionChart chart = base;
        // Make the chart's own copy before the clock runs.
        chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(toMessage(r.front()));
        std::vector<Row> live = r;
        QRandomGenerator random(2);
        qint64 nextId = kMessageCount + 1;
        state.ResumeTiming();
        // The branches advance the count themselves because an edit is two calls. An edit begun at
        // 99,999 ends at 100,001, one call more than the counter divides by.
        for (int call = 0; call < kModifierCalls;) {
            const int action = random.bounded(10);
            // A reference into live, valid only until the push_back below, which may reallocate.
            // Nothing may read it after that.
            const Row &recent = live[live.size() - 1 - random.bounded(1000)];
            if (action < 6) {
                const qint64 parent
                    = random.bounded(4) == 0 ? live[live.size() - 1 - random.bounded(1000)].id : 0;
                // A draw that hits recent itself gives a top-level message, so slightly fewer than
                // one new message in four is a reply. Unlike in rows(), the parent may itself be a
                // reply.
                const Row row {nextId++, parent > 0 && parent != recent.id ? parent : 0,
                               recent.createdUtcMillis + 1};
                chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(toMessage(row));
                live.push_back(row);
                ++call;
            } else if (action < 9) {
                chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(toMessage(recent));
                chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(
                    toMessage(recent));
                call += 2;
            } else {
                chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(toMessage(recent));
                ++call;
            }
        }
        benchmark::DoNotOptimize(chart);
    }
    state.counters["ns_per_call"]
        = benchmark::Counter(double(state.iterations()) * kModifierCalls,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModifiersRecentMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst case: deletion and re-insertion of old top-level messages
// anywhere in the room, each moving on average half of the 800,000 ids.
void BM_ModifiersOldMessages(benchmark::State &state)
{
    const std::vector<Row> &r = rows();
    DiscussionChart base = buildFromRows(r);
    constexpr int kCalls = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        DiscussionChart chart = base;
        chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(toMessage(r.front()));
        QRandomGenerator random(3);
        state.ResumeTiming();
        // Steps by two because each pass makes two calls, 5,000 pairs in all. Each pair puts back
        // what it took out, so later picks still find a full room.
        for (int call = 0; call < kCalls; call += 2) {
            const TextMessage m = toMessage(r[random.bounded(kMessageCount)]);
            chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(m);
            chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(m);
        }
        benchmark::DoNotOptimize(chart);
    }
    state.counters["ns_per_call"]
        = benchmark::Counter(double(state.iterations()) * kCalls,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModifiersOldMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteByteForm(benchmark::State &state)
{
    const DiscussionChart chart = buildFromRows(rows());
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = chart.toByteArray();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_message"] = double(size) / kMessageCount;
    // The library expects the total over all iterations, not the size of one.
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteByteForm)->Unit(benchmark::kMillisecond);

void BM_ReadByteForm(benchmark::State &state)
{
    const QByteArray bytes = buildFromRows(rows()).toByteArray();
    for (auto _ : state) {
        const DiscussionChart chart = DiscussionChart::fromByteArray(bytes);
        benchmark::DoNotOptimize(chart);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadByteForm)->Unit(benchmark::kMillisecond);

// FlatSet of 1,000,000 ids: insert and remove at random places (bisection
// plus one move of the tail), then the same tail moves by memmove alone.
FlatSet<qint64> evenIds()
{
    // The even numbers 0 to 1,999,998 in ascending order, which leaves a gap for an odd id after
    // each.
    QList<qint64> ids;
    ids.reserve(kMessageCount + 1);
    for (qint64 i = 0; i < kMessageCount; ++i) {
        ids.append(2 * i);
    }
    return FlatSet<qint64>(ids);
}

void BM_FlatSetInsertRemove(benchmark::State &state)
{
    FlatSet<qint64> set = evenIds();
    // Room for the one extra id, so that the timed inserts need not grow the storage.
    set.reserve(kMessageCount + 1);
    QRandomGenerator random(4);
    for (auto _ : state) {
        // Odd, so never in the set already: a draw of 10 gives 21, which goes between 20 and 22 at
        // index 11. Removing it again restores the set for the next iteration.
        const qint64 odd = 2 * qint64(random.bounded(kMessageCount)) + 1;
        set.insert(odd);
        set.remove(odd);
    }
    state.counters["ns_per_op"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlatSetInsertRemove);

void BM_MemmoveReference(benchmark::State &state)
{
    std::vector<qint64> v(kMessageCount + 1);
    // The same seed and bound as in BM_FlatSetInsertRemove, hence the same draws. A draw of 10
    // moves 999,990 ids here against 999,989 there.
    QRandomGenerator random(4);
    for (auto _ : state) {
        const size_t at = random.bounded(kMessageCount);
        const size_t tail = kMessageCount - at;
        // Source and target overlap, which memcpy does not allow. The spare last element takes the
        // shifted end: at 999,999 the single moved id lands at index 1,000,000.
        std::memmove(v.data() + at + 1, v.data() + at, tail * sizeof(qint64));
        std::memmove(v.data() + at, v.data() + at + 1, tail * sizeof(qint64));
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_op"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MemmoveReference);

// Each iteration fills a new set without reserve(), so the cost of growing it is included.
void BM_FlatSetAppend(benchmark::State &state)
{
    for (auto _ : state) {
        FlatSet<qint64> set;
        for (qint64 i = 0; i < kMessageCount; ++i) {
            set.insert(i);
        }
        benchmark::DoNotOptimize(set);
    }
    state.counters["ns_per_op"]
        = benchmark::Counter(double(state.iterations()) * kMessageCount,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlatSetAppend)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
