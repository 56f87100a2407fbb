// The storage cache's snapshot reader given arbitrary bytes: once as the
// whole saved row, and once as the payload inside a record with the right
// version and SHA-1, so that the section readers are reached. Besides not
// crashing or reading past the input (ASan), a refused snapshot must leave
// every cache empty, an accepted one must hold only consistent entries (a
// chart under its own room id, page sizes per room within bounds), and what
// it holds must survive being saved and read again unchanged.
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMap>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "DiscussionChart.h"
#include "UnreadTextMessagesSummary.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

constexpr qsizetype kMaxPageSizesPerRoom = 16;

// The sections of snapshot bytes in an order of their own, so that two
// snapshots compare whatever order their hashes wrote them in.
struct Sections
{
    QMap<qint64, QByteArray> summaries;
    QMap<qint64, QByteArray> charts;
    QMap<qint64, QMap<qint64, QByteArray>> checksums;

    bool operator==(const Sections &other) const
    {
        return summaries == other.summaries && charts == other.charts
            && checksums == other.checksums;
    }
};

// Reads snapshot bytes that the cache itself wrote; any surprise fails.
Sections sectionsOf(const QByteArray &snapshot)
{
    Sections sections;
    ArgReader record(snapshot);
    check(record.readInt16() == 1);
    const QByteArray payload = record.readByteArray();
    check(record.readByteArray() == QCryptographicHash::hash(payload, QCryptographicHash::Sha1));
    check(!record.hasError() && !record.hasNext());

    ArgReader parts(payload);
    ArgReader unread(parts.readByteArray());
    ArgReader discussions(parts.readByteArray());
    ArgReader checksums(parts.readByteArray());
    check(!parts.hasError() && !parts.hasNext());
    while (unread.hasNext()) {
        const UnreadTextMessagesSummary summary
            = UnreadTextMessagesSummary::fromByteArray(unread.readByteArray());
        check(!summary.isNull());
        check(!sections.summaries.contains(summary.userId()));
        sections.summaries.insert(summary.userId(), summary.toByteArray());
    }
    check(!unread.hasError());
    while (discussions.hasNext()) {
        const qint64 roomId = discussions.readInt64();
        const DiscussionChart chart = DiscussionChart::fromByteArray(discussions.readByteArray());
        check(!chart.isNull() && chart.roomId() == roomId);
        check(!sections.charts.contains(roomId));
        sections.charts.insert(roomId, chart.toByteArray());
    }
    check(!discussions.hasError());
    while (checksums.hasNext()) {
        const qint64 roomId = checksums.readInt64();
        ArgReader inner(checksums.readByteArray());
        QMap<qint64, QByteArray> byPageSize;
        while (inner.hasNext()) {
            const qint64 pageSize = inner.readInt64();
            byPageSize.insert(pageSize, inner.readByteArray());
        }
        check(!inner.hasError());
        check(byPageSize.size() <= kMaxPageSizesPerRoom);
        check(!sections.checksums.contains(roomId));
        sections.checksums.insert(roomId, byPageSize);
    }
    check(!checksums.hasError());
    return sections;
}

QByteArray recordAround(const QByteArray &payload)
{
    ArgList record;
    record.addInt16(1);
    record.addByteArray(payload);
    record.addByteArray(QCryptographicHash::hash(payload, QCryptographicHash::Sha1));
    return record.toByteArray();
}

struct Harness
{
    Harness()
    {
        qInstallMessageHandler(quiet);
        static int argc = 1;
        static char name[] = "storage_cache_snapshot_fuzz";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
        check(dir.isValid());
        cache.reset(static_cast<storage_cache_impl::StorageCacheImpl *>(
            storage_cache_impl::StorageCacheImpl::create(
                new StorageImpl(dir.filePath(QStringLiteral("fuzz.db"))))));
        emptyText = cache->toString();
    }

    void read(const QByteArray &snapshot)
    {
        if (!cache->fromByteArray(snapshot)) {
            check(cache->toString() == emptyText);
            return;
        }
        const QByteArray saved = cache->toByteArray();
        const Sections sections = sectionsOf(saved);
        check(cache->fromByteArray(saved));
        check(sectionsOf(cache->toByteArray()) == sections);
    }

    std::unique_ptr<QCoreApplication> application;
    QTemporaryDir dir;
    std::unique_ptr<storage_cache_impl::StorageCacheImpl> cache;
    QString emptyText;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Never destroyed: the storage's per-thread state is gone before static
    // objects are, and the process ends here anyway.
    static Harness *harness = new Harness;
    // A deep copy, so that a read past the end lands outside the buffer.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    harness->read(input);
    harness->read(recordAround(input));
    return 0;
}
