// Decoding plus encoding of the responses that carry the most, against the
// same payload handled with ArgList alone: parsed, read with the same typed
// gets (nested lists parsed and read too), written back as a list and its
// bytes. Both run side by side in each iteration; the counters give both
// times and the ArgList time over the message time.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QMap>
#include <QtEndian>

#include <memory>

#include "AttachmentChunkResponse.h"
#include "AttachmentsResponse.h"
#include "BenchSupport.h"
#include "CreateTextMessageResponse.h"
#include "NetworkMessage.h"
#include "PresenceStatusesResponse.h"
#include "UsersByUserIdsResponse.h"
#include "serialization/ArgList.h"

using namespace client_server_protocol;

namespace {

using bench_support::parsePayload;
using bench_support::withTypeCode;

// Reference is deduced, so a lambda is handed on with its own type and this function adds no
// std::function wrapper around it.
template<typename Reference>
void compare(benchmark::State &state, const QByteArray &bytes, int rounds, Reference reference)
{
    bench_support::timeMessagesAgainstArgList(state, bytes, rounds, reference);
}

// A response of a request id and one list of entities, each entity got by
// rewriteItem(item, outItem) and added again; false stops with -1.
template<typename RewriteItem>
qsizetype rewriteListResponse(const QByteArray &bytes, RewriteItem rewriteItem)
{
    // The walk is two levels deep: the frame's list gives the request id and the list bytes, those
    // bytes parse into one byte array per entity, and each of these parses into the entity's own
    // fields.
    ArgList args;
    parsePayload(bytes, &args);
    qint32 requestId = 0;
    QByteArray listBytes;
    // Only items 0 and 1 are read, and only two are written back below. A response with more items
    // does not fit this helper.
    if (!args.getInt32(0, &requestId) || !args.getByteArray(1, &listBytes)) {
        return -1;
    }
    ArgList list;
    if (!ArgList::fromByteArray(listBytes, &list)) {
        return -1;
    }
    // Gathers the rewritten entities in input order. It can be turned into bytes only after the
    // loop, because it goes into the response as a single item.
    ArgList outList;
    for (qint64 i = 0; i < list.count(); ++i) {
        QByteArray itemBytes;
        ArgList item;
        // Must be declared inside the loop. rewriteItem appends to it, so a list kept across
        // rounds would carry the fields of earlier entities into later ones.
        ArgList outItem;
        // The order is essential: the bytes are fetched, then parsed into item, and only then does
        // the callback see item. The callback's false ends the whole rewrite, not just this
        // entity.
        if (!list.getByteArray(i, &itemBytes) || !ArgList::fromByteArray(itemBytes, &item)
            || !rewriteItem(item, &outItem)) {
            return -1;
        }
        outList.addByteArray(outItem.toByteArray());
    }
    ArgList out;
    out.addInt32(requestId);
    out.addByteArray(outList.toByteArray());
    return withTypeCode(bytes, out).size();
}

void BM_CreateTextMessageResponseAgainstArgList(benchmark::State &state)
{
    // The cast makes the id a 64-bit argument, where the bare literal would be an int. No error is
    // passed, yet the payload still has an error item at index 1, which puts the id at index 2.
    const QByteArray bytes = CreateTextMessageResponse(9, qint64(123456789)).toByteArray();
    // The explicit return type lets the lambda return a plain -1 beside a qsizetype size.
    compare(state, bytes, 1000, [](const QByteArray &bytes) -> qsizetype {
        ArgList args;
        parsePayload(bytes, &args);
        qint32 requestId = 0;
        QByteArray error;
        qint64 id = 0;
        if (!args.getInt32(0, &requestId) || !args.getByteArray(1, &error)
            || !args.getInt64(2, &id)) {
            return -1;
        }
        ArgList out;
        out.addInt32(requestId);
        // The error is copied as opaque bytes and not turned into an error object on this side.
        out.addByteArray(error);
        out.addInt64(id);
        return withTypeCode(bytes, out).size();
    });
}
BENCHMARK(BM_CreateTextMessageResponseAgainstArgList)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PresenceStatusesResponseAgainstArgList(benchmark::State &state)
{
    QMap<qint64, PresenceStatus> statuses;
    // Keys are multiples of three from 3 to 30,000. Odd ids are Away and even ones Available, so
    // key 3 is Away and key 6 is Available.
    for (qint64 id = 1; id <= 10000; ++id) {
        statuses.insert(id * 3,
                        PresenceStatus(id % 2 ? PresenceStatus::Away : PresenceStatus::Available));
    }
    const QByteArray bytes = PresenceStatusesResponse(9, statuses).toByteArray();
    compare(state, bytes, 10, [](const QByteArray &bytes) -> qsizetype {
        ArgList args;
        parsePayload(bytes, &args);
        qint32 requestId = 0;
        QByteArray records;
        if (!args.getInt32(0, &requestId) || !args.getByteArray(1, &records)) {
            return -1;
        }
        // The records are not just copied: they are put into the same kind of map the response was
        // built from, so the cost of the map insertions counts on this side too.
        QMap<qint64, PresenceStatus> map;
        // A record takes 9 bytes, 8 for the id and 1 for the status. The test looks at the bytes
        // that remain, so a short tail is ignored: 20 bytes give records at 0 and 9, and the loop
        // ends at 18 with 2 bytes left.
        for (qsizetype at = 0; records.size() - at >= 9; at += 9) {
            // The id is stored little-endian and may start at an odd address, which this call
            // allows for. A repeated id replaces the earlier status, so the map can end up smaller
            // than the number of records.
            map.insert(qFromLittleEndian<qint64>(records.constData() + at),
                       PresenceStatus::fromInt(qint8(records.at(at + 8))));
        }
        // Sized from the map and not from the incoming bytes, so it stays exact if ids were
        // repeated. The loop below fills all of it, 9 bytes per entry, which the uninitialized
        // start requires.
        QByteArray rewritten(map.size() * 9, Qt::Uninitialized);
        char *data = rewritten.data();
        // The iterator and the write position advance together. QMap walks its keys in ascending
        // order, so the records come out sorted by id whatever order they arrived in.
        for (auto it = map.cbegin(); it != map.cend(); ++it, data += 9) {
            qToLittleEndian<qint64>(it.key(), data);
            data[8] = char(it.value().value());
        }
        ArgList out;
        out.addInt32(requestId);
        out.addByteArray(rewritten);
        return withTypeCode(bytes, out).size();
    });
}
BENCHMARK(BM_PresenceStatusesResponseAgainstArgList)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_UsersByUserIdsResponseAgainstArgList(benchmark::State &state)
{
    UserList users;
    for (qint64 id = 1; id <= 1000; ++id) {
        // Names differ per user: id 1 gives \"First 1\" and \"user1\", created at 1700000000001.
        // The password hash argument is an empty string.
        UserProperties properties;
        properties.setFirstName(QStringLiteral("First %1").arg(id));
        properties.setLastName(QStringLiteral("Last"));
        users.append(User(id, QStringLiteral("user%1").arg(id), QString(), UserStatus(), false,
                          properties, 1700000000000 + id, 1700000000500 + id));
    }
    const QByteArray bytes = UsersByUserIdsResponse(9, users).toByteArray();
    // Three rounds of 1,000 users, so 3,000 users per way and timing. The outer lambda handles the
    // frame through rewriteListResponse, the inner one a single user.
    compare(state, bytes, 3, [](const QByteArray &bytes) {
        return rewriteListResponse(bytes, [](const ArgList &user, ArgList *outUser) {
            qint64 userId = 0;
            QString userName;
            QString hash;
            qint8 status = 0;
            bool isAdmin = false;
            QByteArray propertyBytes;
            qint64 created = 0;
            qint64 modified = 0;
            if (!user.getInt64(0, &userId) || !user.getString(1, &userName)
                || !user.getString(2, &hash) || !user.getInt8(3, &status)
                || !user.getBool(4, &isAdmin) || !user.getByteArray(5, &propertyBytes)
                || !user.getInt64(6, &created) || !user.getInt64(7, &modified)) {
                return false;
            }
            // The profile is decoded here and encoded again below, so this side carries the cost
            // of the record as well and the ratio is not dominated by it.
            const UserProperties properties = UserProperties::fromByteArray(propertyBytes);
            outUser->addInt64(userId);
            outUser->addString(userName);
            // The hash that was read is not passed on. An empty string takes its place, which
            // keeps the fields after it at their indexes.
            outUser->addString(QString());
            outUser->addInt8(UserStatus::fromInt(status).value());
            outUser->addBool(isAdmin);
            outUser->addByteArray(properties.toByteArray());
            outUser->addInt64(created);
            outUser->addInt64(modified);
            return true;
        });
    });
}
BENCHMARK(BM_UsersByUserIdsResponseAgainstArgList)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AttachmentsResponseAgainstArgList(benchmark::State &state)
{
    AttachmentList attachments;
    for (qint64 id = 1; id <= 200; ++id) {
        // Attachment 3, for example, gets the ids 3, 30 and 7, the name report-3.pdf, a size of
        // 12,288 and a checksum of 20 bytes of value 3. The size is only a number here; no content
        // is attached.
        attachments.append(
            Attachment(id, id * 10, 7, AttachmentState::ReadyForDownloadFromServerToClient,
                       QStringLiteral("report-%1.pdf").arg(id), 4096 * id, QByteArray(20, char(id)),
                       AttachmentProperties(), 1700000000000 + id, 1700000000900 + id));
    }
    const QByteArray bytes = AttachmentsResponse(9, attachments).toByteArray();
    compare(state, bytes, 10, [](const QByteArray &bytes) {
        return rewriteListResponse(bytes, [](const ArgList &item, ArgList *outItem) {
            // Holds the three leading 64-bit ids, items 0 to 2, which are passed on in the same
            // order.
            qint64 ids[3] = {};
            qint8 stateValue = 0;
            QString fileName;
            qint64 fileSize = 0;
            QByteArray checksum;
            QByteArray propertyBytes;
            qint64 created = 0;
            qint64 modified = 0;
            if (!item.getInt64(0, &ids[0]) || !item.getInt64(1, &ids[1])
                || !item.getInt64(2, &ids[2]) || !item.getInt8(3, &stateValue)
                || !item.getString(4, &fileName) || !item.getInt64(5, &fileSize)
                || !item.getByteArray(6, &checksum) || !item.getByteArray(7, &propertyBytes)
                || !item.getInt64(8, &created) || !item.getInt64(9, &modified)) {
                return false;
            }
            const AttachmentProperties properties
                = AttachmentProperties::fromByteArray(propertyBytes);
            outItem->addInt64(ids[0]);
            outItem->addInt64(ids[1]);
            outItem->addInt64(ids[2]);
            // The state goes through its enum class and back, as the user status does above,
            // instead of being copied as a raw byte.
            outItem->addInt8(AttachmentState::fromInt(stateValue).value());
            outItem->addString(fileName);
            outItem->addInt64(fileSize);
            outItem->addByteArray(checksum);
            outItem->addByteArray(properties.toByteArray());
            outItem->addInt64(created);
            outItem->addInt64(modified);
            return true;
        });
    });
}
BENCHMARK(BM_AttachmentsResponseAgainstArgList)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AttachmentChunkResponseAgainstArgList(benchmark::State &state)
{
    // One chunk of 1,024,000 bytes at offset 3,072,000, which is where a fourth chunk of that size
    // would start. Nearly all of the payload is this one item, so the result mostly reflects how
    // large byte arrays are moved.
    const QByteArray bytes
        = AttachmentChunkResponse(9, ResponseError(), 44, 1024000 * 3, QByteArray(1024000, 'c'))
              .toByteArray();
    compare(state, bytes, 10, [](const QByteArray &bytes) -> qsizetype {
        ArgList args;
        parsePayload(bytes, &args);
        qint32 requestId = 0;
        QByteArray error;
        qint64 attachmentId = 0;
        qint64 offset = 0;
        QByteArray data;
        // The data comes last, at index 4, after the fixed-size items and the error bytes.
        if (!args.getInt32(0, &requestId) || !args.getByteArray(1, &error)
            || !args.getInt64(2, &attachmentId) || !args.getInt64(3, &offset)
            || !args.getByteArray(4, &data)) {
            return -1;
        }
        ArgList out;
        out.addInt32(requestId);
        out.addByteArray(error);
        out.addInt64(attachmentId);
        out.addInt64(offset);
        out.addByteArray(data);
        return withTypeCode(bytes, out).size();
    });
}
BENCHMARK(BM_AttachmentChunkResponseAgainstArgList)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
