#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include "EntityIdRange.h"
#include "PingScore.h"
#include "PingTimes.h"
#include "Response.h"
#include "ResponseError.h"
#include "UserIntercomSummary.h"
#include "impl/EntityIdRangeCodec.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "serialization/ArgList.h"

// Field codecs of the payload shapes that are neither one item nor one
// nested serializer value (besides the id range of EntityIdRangeCodec): an error item that is
// read and dropped, an id that may be absent or mistyped, raw ping score
// records, and the item runs that take every item up to the end of the list.
namespace client_server_protocol_impl {

// Stands in for the error item of a response whose outcome travels
// elsewhere: it holds nothing, it is always written empty, and what a peer
// sends in it never reaches the response.
struct DroppedErrorItem
{
    bool operator==(const DroppedErrorItem &) const = default;
};

// ParseFirst: the bytes still go through the error reader (which logs
// malformed ones) before they are dropped.
template<bool ParseFirst>
struct DroppedErrorItemCodec
{
    using Value = DroppedErrorItem;
    using Raw = QByteArray;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return ByteArrayCodec::get(args, index, raw);
    }
    static bool take(ArgCursor &cursor, Raw *raw) { return ByteArrayCodec::take(cursor, raw); }
    static bool convert(const Raw &raw, Value *)
    {
        if constexpr (ParseFirst) {
            client_server_protocol::ResponseError::fromByteArray(raw);
        }
        return true;
    }
    static void write(ArgList &args, const Value &) { args.addByteArray(QByteArray()); }
};

// A trailing Int64 that reads as -1 when it is missing or of another type;
// the message stays valid either way.
struct LenientInt64Codec
{
    using Value = qint64;
    using Raw = qint64;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        if (!args.getInt64(index, raw)) {
            *raw = -1;
        }
        return true;
    }
    static bool take(ArgCursor &cursor, Raw *raw)
    {
        return get(cursor.args(), cursor.nextIndex(), raw);
    }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = raw;
        return true;
    }
    static void write(ArgList &args, const Value &value) { args.addInt64(value); }
};

using PingScoreMap = QMultiMap<qint64, PingScore>;

// Ping scores as one ByteArray of 12-byte records (user id, latency,
// jitter; little-endian), ascending user ids. A short tail is no record.
struct PingScoreRecordsCodec
{
    static constexpr qsizetype kRecordSize = 12;

    using Value = PingScoreMap;
    using Raw = QByteArray;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return ByteArrayCodec::get(args, index, raw);
    }
    static bool take(ArgCursor &cursor, Raw *raw) { return ByteArrayCodec::take(cursor, raw); }
    static bool convert(const Raw &raw, Value *value)
    {
        PingScoreMap scores;
        const char *data = raw.constData();
        for (qsizetype offset = 0; raw.size() - offset >= kRecordSize; offset += kRecordSize) {
            const qint64 userId = qFromLittleEndian<qint64>(data + offset);
            const qint16 latency = qFromLittleEndian<qint16>(data + offset + 8);
            const qint16 jitter = qFromLittleEndian<qint16>(data + offset + 10);
            scores.insert(userId, PingScore(latency, jitter));
        }
        *value = scores;
        return true;
    }
    static void write(ArgList &args, const Value &value)
    {
        QByteArray bytes(value.size() * kRecordSize, Qt::Uninitialized);
        char *data = bytes.data();
        for (auto it = value.cbegin(); it != value.cend(); ++it, data += kRecordSize) {
            qToLittleEndian<qint64>(it.key(), data);
            qToLittleEndian<qint16>(it.value().latencyInMillis(), data + 8);
            qToLittleEndian<qint16>(it.value().jitterInMillis(), data + 10);
        }
        args.addByteArray(bytes);
    }
};

// Round-trip times as (Int64 user id, Int16Vector times) pairs from its
// position to the end of the list, read without type checks: a mistyped id
// reads as 0, a missing or mistyped time list as empty. Reading stops at a
// pair whose two items are both there and both of another type: such pairs
// carry nothing, and each would cost a map node of many times its few wire
// bytes. Takes the rest of the list, so it is the last field.
struct PingTimesPairsCodec
{
    using Value = PingTimes;
    using Raw = PingTimes;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        PingTimes times;
        for (qint64 i = index; i < args.count(); i += 2) {
            qint64 userId = 0;
            const bool hasUserId = args.getInt64(i, &userId);
            if (!hasUserId) {
                userId = 0;
            }
            QVector<qint16> roundTrips;
            const bool hasTimes = args.getInt16Vector(i + 1, &roundTrips);
            if (!hasTimes) {
                roundTrips.clear();
            }
            if (!hasUserId && !hasTimes && i + 1 < args.count()) {
                break;
            }
            times.insert(userId, RoundTripTimeList(roundTrips));
        }
        *raw = times;
        return true;
    }
    static bool take(ArgCursor &cursor, Raw *raw)
    {
        return get(cursor.args(), cursor.nextIndex(), raw);
    }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = raw;
        return true;
    }
    static void write(ArgList &args, const Value &value)
    {
        for (auto it = value.cbegin(); it != value.cend(); ++it) {
            args.addInt64(it.key());
            args.addInt16Vector(QVector<qint16>(it.value()));
        }
    }
};

// Intercom summaries as flat groups of five items (Int64 user id and four
// Int64Vector room id lists) from its position to the end of the list; a
// group cut short or mistyped fails the whole list. The last field.
struct UserIntercomSummaryGroupsCodec
{
    static constexpr qint64 kGroupItems = 5;

    using Value = QList<UserIntercomSummary>;
    using Raw = QList<UserIntercomSummary>;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        QList<UserIntercomSummary> summaries;
        for (qint64 i = index; i < args.count(); i += kGroupItems) {
            qint64 userId = 0;
            QVector<qint64> lists[4];
            if (!args.getInt64(i, &userId)) {
                return false;
            }
            for (qint64 k = 0; k < 4; ++k) {
                if (!args.getInt64Vector(i + 1 + k, &lists[k])) {
                    return false;
                }
            }
            summaries.append(UserIntercomSummary(userId, lists[0], lists[1], lists[2], lists[3]));
        }
        *raw = summaries;
        return true;
    }
    static bool take(ArgCursor &cursor, Raw *raw)
    {
        return get(cursor.args(), cursor.nextIndex(), raw);
    }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = raw;
        return true;
    }
    static void write(ArgList &args, const Value &value)
    {
        for (const UserIntercomSummary &summary : value) {
            args.addInt64(summary.userId());
            args.addInt64Vector(summary.peersToReceiveAudioFrom().roomIds());
            args.addInt64Vector(summary.peersToStreamAudioTo().roomIds());
            args.addInt64Vector(summary.peersToReceiveCameraFrom().roomIds());
            args.addInt64Vector(summary.peersToStreamCameraTo().roomIds());
        }
    }
};

// The text of a response whose map or list prints inside braces:
// "Type[m_requestId=1, m_error=..., <label>{a, b}]", or "Type[Null]".
inline QString bracedResponseText(const client_server_protocol::Response &response,
                                  const QString &label, const QStringList &entries)
{
    QString text = response.type().name() + QLatin1Char('[');
    if (response.isNull()) {
        return text + QLatin1String("Null]");
    }
    text += QLatin1String("m_requestId=") + QString::number(response.requestId());
    text += QLatin1String(", m_error=") + response.error().toString();
    text += QLatin1String(", ") + label + QLatin1Char('{');
    text += entries.join(QLatin1String(", "));
    text += QLatin1String("}]");
    return text;
}

// Room id to checksum entries as "id:hex".
inline QStringList checksumEntries(const QMap<qint64, QByteArray> &map)
{
    QStringList entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        entries.append(QString::number(it.key()) + QLatin1Char(':')
                       + QString::fromLatin1(it.value().toHex()));
    }
    return entries;
}

} // namespace client_server_protocol_impl
