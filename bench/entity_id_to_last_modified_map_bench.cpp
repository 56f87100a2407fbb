// Cutting an entity map of 100,000 entries into checksummed pages, beside a
// raw SHA-1 over the same 16 bytes per entry in the same run: the pages must
// cost about one pass over the entries, whatever the page size.
#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QtEndian>

#include "EntityIdToLastModifiedMap.h"

namespace {

constexpr qint64 kEntries = 100000;

const EntityIdToLastModifiedMap &bigMap()
{
    static const EntityIdToLastModifiedMap map = [] {
        EntityIdToLastModifiedMap m;
        for (qint64 i = 0; i < kEntries; ++i) {
            m.insert(m.constEnd(), 1000 + i * 3, 1700000000000LL + i * 17);
        }
        return m;
    }();
    return map;
}

void setPerEntryCounters(benchmark::State &state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kEntries);
    state.counters["ns_per_entry"]
        = benchmark::Counter(double(state.iterations()) * kEntries * 1e-9,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PageListWithChecksums(benchmark::State &state)
{
    const EntityIdToLastModifiedMap &map = bigMap();
    const int pageSize = int(state.range(0));
    for (auto _ : state) {
        const EntityPageList pages = map.toEntityPageList(pageSize);
        QByteArray checksum = pages.checksum();
        benchmark::DoNotOptimize(checksum);
    }
    setPerEntryCounters(state);
}
BENCHMARK(BM_PageListWithChecksums)->Arg(1)->Arg(100)->Arg(1000)->Arg(100000);

// Reference: the same bytes laid out once and hashed in one go.
void BM_RawSha1OfSameBytes(benchmark::State &state)
{
    QByteArray bytes;
    bytes.reserve(kEntries * 16);
    for (auto it = bigMap().constBegin(); it != bigMap().constEnd(); ++it) {
        const qint64 pair[2] = {qToLittleEndian(it.key()), qToLittleEndian(it.value())};
        bytes.append(reinterpret_cast<const char *>(pair), sizeof pair);
    }
    for (auto _ : state) {
        QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        benchmark::DoNotOptimize(digest);
    }
    setPerEntryCounters(state);
}
BENCHMARK(BM_RawSha1OfSameBytes);

} // namespace

BENCHMARK_MAIN();
