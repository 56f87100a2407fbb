/*
 * Writes and reads a discussion chart as room id, top-level ids and two nested byte arrays, one
 * for each map. Each map is a run of key and value pairs without a count; readMap reads both
 * kinds, with a small function supplying the value's type. A fault in the outer form or in either
 * map gives a null chart, never a partly filled one.
 */
#include "DiscussionChartSerializer.h"

#include <QDebug>

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace {

// Value reader for the replies map; the ids come as one vector per parent.
FlatSet<qint64> readIdSet(ArgReader &reader)
{
    return FlatSet<qint64>(reader.readInt64Vector());
}

qint64 readNumber(ArgReader &reader)
{
    return reader.readInt64();
}

// Reads (Int64 key, value) pairs up to the end; a damaged form leaves out
// as it was.
template<typename V, typename ReadValue>
bool readMap(const QByteArray &bytes, QMap<qint64, V> *out, ReadValue readValue)
{
    // For replies {5: {12, 14}} the bytes hold Int64 5, then the vector 12, 14; the loop turns
    // once and hasNext ends it.
    ArgReader reader(bytes);
    QMap<qint64, V> map;
    while (reader.hasNext()) {
        const qint64 key = reader.readInt64();
        V value = readValue(reader);
        if (reader.hasError()) {
            break;
        }
        // Keys come ascending from the writer: the end is the right hint.
        map.insert(map.cend(), key, value);
    }
    // The loop ends both at the end of the bytes and on an error, so the two are told apart here.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *out = map;
    return true;
}

} // namespace

QByteArray DiscussionChartSerializer::toByteArray(const DiscussionChart &chart)
{
    // Null becomes no bytes at all. A chart of a room without messages still writes its room id,
    // so it reads back as non-null.
    if (chart.isNull()) {
        return QByteArray();
    }
    ArgList args;
    args.addInt64(chart.roomId());
    args.addInt64Vector(chart.topLevelTextMessageIds().values());
    // Nested as one argument each: the pairs run until the bytes end, so without this boundary the
    // first map would swallow the second.
    args.addByteArray(toByteArray(chart.repliesByParentId()));
    args.addByteArray(toByteArray(chart.createdUtcMillisByTextMessageId()));
    return args.toByteArray();
}

QByteArray
DiscussionChartSerializer::toByteArray(const QMap<qint64, FlatSet<qint64>> &repliesByParentId)
{
    ArgList args;
    for (auto it = repliesByParentId.cbegin(); it != repliesByParentId.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt64Vector(it.value().values());
    }
    return args.toByteArray();
}

QByteArray
DiscussionChartSerializer::toByteArray(const QMap<qint64, qint64> &createdUtcMillisByTextMessageId)
{
    ArgList args;
    for (auto it = createdUtcMillisByTextMessageId.cbegin();
         it != createdUtcMillisByTextMessageId.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt64(it.value());
    }
    return args.toByteArray();
}

DiscussionChart DiscussionChartSerializer::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return DiscussionChart();
    }
    ArgReader reader(bytes);
    const qint64 roomId = reader.readInt64();
    const FlatSet<qint64> topLevelIds(reader.readInt64Vector());
    QMap<qint64, FlatSet<qint64>> repliesByParentId;
    // The type of the out pointer selects the overload, and so the kind of value that is read.
    if (!fromByteArray(reader.readByteArray(), &repliesByParentId)) {
        return DiscussionChart();
    }
    QMap<qint64, qint64> createdUtcMillisByTextMessageId;
    if (!fromByteArray(reader.readByteArray(), &createdUtcMillisByTextMessageId)) {
        return DiscussionChart();
    }
    // The map readers check only the nested bytes; errors of the outer reader, such as a missing
    // field, are caught here.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return DiscussionChart();
    }
    return DiscussionChart(roomId, topLevelIds, repliesByParentId, createdUtcMillisByTextMessageId);
}

bool DiscussionChartSerializer::fromByteArray(const QByteArray &bytes,
                                              QMap<qint64, FlatSet<qint64>> *out)
{
    return readMap(bytes, out, readIdSet);
}

bool DiscussionChartSerializer::fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *out)
{
    return readMap(bytes, out, readNumber);
}
