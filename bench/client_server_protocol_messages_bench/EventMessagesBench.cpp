// Decoding plus encoding of the login, change and media messages, each
// against the same payload handled with ArgList alone: parse, the same gets,
// a rebuilt list.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QMap>

#include <memory>

#include "BenchSupport.h"
#include "impl/MessageRegistry.h"
#include "serialization/ArgList.h"

using namespace client_server_protocol;

namespace {

using bench_support::parsePayload;
using bench_support::withTypeCode;

// One item got and added again by its type.
void copyItem(const ArgList &in, qint64 i, ArgList *out)
{
    // The type stored with the item picks both the getter and the adder, so the copy keeps the
    // item's type and width. An Int8 added back as an Int32 would hold the same number, yet the
    // rebuilt list would no longer match the frame that compare checks it against.
    switch (in.typeAt(i).value()) {
    case ArgList::ValueType::Bool: {
        bool v = false;
        in.getBool(i, &v);
        out->addBool(v);
        break;
    }
    case ArgList::ValueType::Int8: {
        qint8 v = 0;
        in.getInt8(i, &v);
        out->addInt8(v);
        break;
    }
    case ArgList::ValueType::Int16: {
        qint16 v = 0;
        in.getInt16(i, &v);
        out->addInt16(v);
        break;
    }
    case ArgList::ValueType::UInt16: {
        quint16 v = 0;
        in.getUInt16(i, &v);
        out->addUInt16(v);
        break;
    }
    case ArgList::ValueType::Int32: {
        qint32 v = 0;
        in.getInt32(i, &v);
        out->addInt32(v);
        break;
    }
    case ArgList::ValueType::UInt32: {
        quint32 v = 0;
        in.getUInt32(i, &v);
        out->addUInt32(v);
        break;
    }
    case ArgList::ValueType::Int64: {
        qint64 v = 0;
        in.getInt64(i, &v);
        out->addInt64(v);
        break;
    }
    case ArgList::ValueType::Int64Vector: {
        QVector<qint64> v;
        in.getInt64Vector(i, &v);
        out->addInt64Vector(v);
        break;
    }
    case ArgList::ValueType::String: {
        QString v;
        in.getString(i, &v);
        out->addString(v);
        break;
    }
    case ArgList::ValueType::Size: {
        QSize v;
        in.getSize(i, &v);
        out->addSize(v);
        break;
    }
    // ByteArray items land here, and so does a type without a case of its own, which would be
    // added back as a ByteArray. The check in compare runs before the timing, so a frame that this
    // alters is not measured.
    default: {
        QByteArray v;
        in.getByteArray(i, &v);
        out->addByteArray(v);
        break;
    }
    }
}

// The reference for a flat list.
ArgList copyItems(const ArgList &in)
{
    ArgList out;
    // Order matters, since items are identified by position; an empty list gives an empty list.
    for (qint64 i = 0; i < in.count(); ++i) {
        copyItem(in, i, &out);
    }
    return out;
}

// The list nested in item index copied with copyNested, the other items one
// by one.
ArgList copyWithNested(const ArgList &in, qint64 index, ArgList (*copyNested)(const ArgList &))
{
    ArgList out;
    for (qint64 i = 0; i < in.count(); ++i) {
        // Only the item at index is opened. An index outside the list matches nothing, and the
        // result is then a flat copy.
        if (i != index) {
            copyItem(in, i, &out);
            continue;
        }
        // The nested list travels as the bytes of one item. It is taken out, parsed, rebuilt by
        // copyNested and serialized again, so each level of nesting costs one more parse and one
        // more write.
        QByteArray nestedBytes;
        ArgList nested;
        in.getByteArray(i, &nestedBytes);
        ArgList::fromByteArray(nestedBytes, &nested);
        out.addByteArray(copyNested(nested).toByteArray());
    }
    return out;
}

// A list of ByteArray items, each a flat list.
ArgList copyListOfLists(const ArgList &in)
{
    ArgList out;
    // Each element must itself be a serialized list. It is parsed and rebuilt separately, so the
    // cost grows with the number of elements as well as with their size.
    for (qint64 i = 0; i < in.count(); ++i) {
        QByteArray bytes;
        ArgList element;
        in.getByteArray(i, &bytes);
        ArgList::fromByteArray(bytes, &element);
        out.addByteArray(copyItems(element).toByteArray());
    }
    return out;
}

// The chart: target id, two flat maps, then the memberships as a list of
// lists.
ArgList copyChart(const ArgList &in)
{
    // Item 3 holds the memberships; items 0 to 2 are copied by type without being opened.
    return copyWithNested(in, 3, &copyListOfLists);
}

// Times decoding and encoding a message against a reference that takes the same frame and must
// return the same bytes. The frame is built once, outside the timing.
void compare(benchmark::State &state, const NetworkMessage &message,
             const std::function<QByteArray(const QByteArray &)> &reference)
{
    const QByteArray frame = message.toByteArray();
    // A reference that skipped or changed an item would be doing different work, and the ratio
    // would mean nothing. On a mismatch the benchmark is marked as failed and no timing starts.
    if (reference(frame) != frame) {
        state.SkipWithError("the reference does not rebuild the frame");
        return;
    }
    bench_support::timeSideBySide(
        state, [&] { return bench_support::decodeAndEncode(frame); },
        [&] { return reference(frame).size(); }, "message_ms", "arglist_ms",
        "message_speed_of_arglist");
    // Counts the frame once per iteration, although it is both read and written: 1000 iterations
    // of a 200-byte frame give 200000 bytes. The iteration count is final only after the timed
    // loop.
    state.SetBytesProcessed(state.iterations() * frame.size());
}

// For messages whose items need no opening. The original frame is passed on because the type code
// is not part of the parsed list.
QByteArray flatReference(const QByteArray &frame)
{
    ArgList args;
    parsePayload(frame, &args);
    return withTypeCode(frame, copyItems(args));
}

// The index counts the items of the payload: 0 for the text message event, 1 for the chart
// response, 2 for the layered video frame.
QByteArray nestedReference(const QByteArray &frame, qint64 index,
                           ArgList (*copyNested)(const ArgList &))
{
    ArgList args;
    parsePayload(frame, &args);
    return withTypeCode(frame, copyWithNested(args, index, copyNested));
}

void LoginResponseRoundTrip(benchmark::State &state)
{
    compare(state, LoginResponse(7, LoginResponseStatus::Success, QByteArray(32, 's'), 42, true),
            &flatReference);
}
BENCHMARK(LoginResponseRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void TextMessageCreatedEventRoundTrip(benchmark::State &state)
{
    const TextMessage message(5, 2, 3, -1, TextMessageType(), TextMarkupType(),
                              QString(200, QLatin1Char('t')), TextMessageProperties(), 1000, 2000);
    compare(state, TextMessageCreatedEvent(message),
            [](const QByteArray &frame) { return nestedReference(frame, 0, &copyItems); });
}
BENCHMARK(TextMessageCreatedEventRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void PresenceStatusChangedEventRoundTrip(benchmark::State &state)
{
    QMap<qint64, PresenceStatus> statuses;
    for (qint64 userId = 1; userId <= 1000; ++userId) {
        // Cycles through the values 1 to 3: user 1 gets 2, user 2 gets 3 and user 3 gets 1.
        statuses.insert(userId, PresenceStatus::fromInt(int(userId % 3) + 1));
    }
    // The records are not a list: ArgList alone takes the item as bytes.
    compare(state, PresenceStatusChangedEvent(statuses), &flatReference);
}
BENCHMARK(PresenceStatusChangedEventRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void TypingStateBroadcastRoundTrip(benchmark::State &state)
{
    // The event is built from a list made by hand, so the order and types here have to match what
    // TypingStateBroadcast::fromArgs reads.
    ArgList args;
    args.addInt64(2);
    args.addInt64(5);
    args.addBool(true);
    args.addInt64(42);
    compare(state, TypingStateBroadcast::fromArgs(args), &flatReference);
}
BENCHMARK(TypingStateBroadcastRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void AudioFrameEventRoundTrip(benchmark::State &state)
{
    // With a payload of only 160 bytes, the fixed cost of handling a message weighs far more than
    // copying the data.
    compare(state, AudioFrameEvent(2, 1, QByteArray(160, 'a')), &flatReference);
}
BENCHMARK(AudioFrameEventRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ScreenVideoFrameEventRoundTrip(benchmark::State &state)
{
    compare(state, ScreenVideoFrameEvent(3, 2, QByteArray(65536, 'f')), &flatReference);
}
BENCHMARK(ScreenVideoFrameEventRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void SvcVideoFrameEventRoundTrip(benchmark::State &state)
{
    // Three layers of 16384 bytes make 49152 bytes of image data. The reference opens the frame's
    // list, item 2 of the payload, and copies the items in it by type without going deeper.
    const SvcVideoFrame frame(3, true,
                              {SvcVideoFrameLayer(QSize(320, 180), 0, QByteArray(16384, 'a')),
                               SvcVideoFrameLayer(QSize(640, 360), 1, QByteArray(16384, 'b')),
                               SvcVideoFrameLayer(QSize(1280, 720), 2, QByteArray(16384, 'c'))},
                              QSize(1280, 720));
    compare(state, SvcVideoFrameEvent(5, 2, frame),
            [](const QByteArray &bytes) { return nestedReference(bytes, 2, &copyItems); });
}
BENCHMARK(SvcVideoFrameEventRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void UsersToRoomsChartResponseRoundTrip(benchmark::State &state)
{
    QMap<qint64, qint64> users;
    for (qint64 userId = 1; userId <= 10000; ++userId) {
        users.insert(userId, 1700000000000 + userId);
    }
    QMap<qint64, qint64> rooms;
    for (qint64 roomId = 1; roomId <= 500; ++roomId) {
        rooms.insert(roomId, 1700000000000 + roomId);
    }
    QMap<UsersToRoomsChart::RelationKey, UserToRoomRelation> relations;
    for (qint64 userId = 1; userId <= 10000; ++userId) {
        for (qint64 k = 0; k < 2; ++k) {
            // The two rooms of a user lie 250 apart in a cycle of 500, so they always differ and
            // no key repeats: user 1 gets rooms 2 and 252. The result stays within 1 to 500, the
            // ids in the rooms map, and 10000 users give 20000 relations.
            const qint64 roomId = (userId + k * 250) % 500 + 1;
            relations.insert({userId, roomId},
                             UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        }
    }
    const UsersToRoomsChart chart(7, users, rooms, relations);
    // The chart is item 1. copyChart opens it and then its memberships, so the reference parses
    // and rebuilds a small list for each of the 20000 relations.
    compare(state, UsersToRoomsChartResponse(4, chart),
            [](const QByteArray &bytes) { return nestedReference(bytes, 1, &copyChart); });
}
BENCHMARK(UsersToRoomsChartResponseRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
