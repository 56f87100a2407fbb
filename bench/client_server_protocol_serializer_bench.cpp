// The payload serializers against the least work that could carry the same
// values, each pair timed side by side in one run:
// - lists of 1,000 text messages and of 1,000 users written and read back,
//   against the same nested ArgLists written and read into locals (the
//   serializers may add entity building and property records, not copies);
// - the raw id-to-id map of 1,000,000 entries written and read back,
//   against building the same QMap and walking it.
// The counter reference_over_serializer is the reference's time over the
// serializer's: the speed of the serializer relative to the reference.
#include <benchmark/benchmark.h>

#include <QMap>

#include "BenchSupport.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserSerializer.h"
#include "serialization/ArgList.h"

using client_server_protocol::TextMessageSerializer;
using client_server_protocol_impl::NetworkMessageUtil;
using client_server_protocol_impl::UserSerializer;

namespace {

constexpr int kListSize = 1000;
constexpr qint64 kMapEntries = 1000000;

const TextMessageList &textMessages()
{
    static const TextMessageList list = [] {
        TextMessageList l;
        for (int i = 0; i < kListSize; ++i) {
            TextMessageProperties properties;
            properties.setLastEditedUtcMillis(1700000000000LL + i);
            l.append(TextMessage(i + 1, 7, 3, i % 10 == 0 ? 0 : i / 10 * 10 + 1,
                                 TextMessageType::Regular, TextMarkupType::TextMarkdown,
                                 QStringLiteral("A message of ordinary length, number %1.").arg(i),
                                 properties, 1700000000000LL + i, 1700000000000LL + i));
        }
        return l;
    }();
    return list;
}

const UserList &users()
{
    static const UserList list = [] {
        UserList l;
        for (int i = 0; i < kListSize; ++i) {
            l.append(bench_support::benchUser(i + 1));
        }
        return l;
    }();
    return list;
}

// The reference: the same items in nested ArgLists, read back into locals.
template<typename List, typename AddFields>
QByteArray writeNestedArgs(const List &list, AddFields addFields)
{
    ArgList outer;
    for (const auto &element : list) {
        ArgList args;
        addFields(element, &args);
        outer.addByteArray(args.toByteArray());
    }
    return outer.toByteArray();
}

// readFields reads one item's fields and returns what they sum to.
template<typename ReadFields>
qint64 readNestedArgs(const QByteArray &bytes, ReadFields readFields)
{
    qint64 sum = 0;
    ArgList outer;
    ArgList::fromByteArray(bytes, &outer);
    for (qint64 i = 0; i < outer.count(); ++i) {
        QByteArray item;
        outer.getByteArray(i, &item);
        ArgList args;
        ArgList::fromByteArray(item, &args);
        sum += readFields(args);
    }
    return sum;
}

QByteArray writeTextMessageArgs(const TextMessageList &list)
{
    return writeNestedArgs(list, [](const TextMessage &m, ArgList *args) {
        args->addInt64(m.textMessageId());
        args->addInt64(m.userId());
        args->addInt64(m.roomId());
        args->addInt64(m.parentTextMessageId());
        args->addInt16(m.textMessageType().value());
        args->addInt8(m.textMarkupType().value());
        args->addString(m.text());
        args->addByteArray(m.properties().toByteArray());
        args->addInt64(m.createdUtcMillis());
        args->addInt64(m.lastModifiedUtcMillis());
    });
}

qint64 readTextMessageArgs(const QByteArray &bytes)
{
    return readNestedArgs(bytes, [](const ArgList &args) {
        qint64 id = 0, userId = 0, roomId = 0, parentId = 0, created = 0, modified = 0;
        qint16 type = 0;
        qint8 markup = 0;
        QString text;
        QByteArray properties;
        args.getInt64(0, &id);
        args.getInt64(1, &userId);
        args.getInt64(2, &roomId);
        args.getInt64(3, &parentId);
        args.getInt16(4, &type);
        args.getInt8(5, &markup);
        args.getString(6, &text);
        args.getByteArray(7, &properties);
        args.getInt64(8, &created);
        args.getInt64(9, &modified);
        return id + userId + roomId + parentId + type + markup + text.size() + properties.size()
            + created + modified;
    });
}

QByteArray writeUserArgs(const UserList &list)
{
    return writeNestedArgs(list, [](const User &u, ArgList *args) {
        args->addInt64(u.userId());
        args->addString(u.userName());
        args->addString(QString());
        args->addInt8(u.status().value());
        args->addBool(u.isAdmin());
        args->addByteArray(u.properties().toByteArray());
        args->addInt64(u.createdUtcMillis());
        args->addInt64(u.lastModifiedUtcMillis());
    });
}

qint64 readUserArgs(const QByteArray &bytes)
{
    return readNestedArgs(bytes, [](const ArgList &args) {
        qint64 id = 0, created = 0, modified = 0;
        QString userName, hash;
        qint8 status = 0;
        bool isAdmin = false;
        QByteArray properties;
        args.getInt64(0, &id);
        args.getString(1, &userName);
        args.getString(2, &hash);
        args.getInt8(3, &status);
        args.getBool(4, &isAdmin);
        args.getByteArray(5, &properties);
        args.getInt64(6, &created);
        args.getInt64(7, &modified);
        return id + userName.size() + hash.size() + status + isAdmin + properties.size() + created
            + modified;
    });
}

// The serializer against the reference, which is timed second and named by
// referenceName.
template<typename Serializer, typename Reference>
void timeSerializerAgainst(benchmark::State &state, Serializer serializer, Reference reference,
                           const char *referenceName)
{
    bench_support::timeSideBySide(state, serializer, reference, "serializer_ms", referenceName,
                                  "reference_over_serializer");
}

// A list written by Serializer and read back, against the nested ArgLists
// written by writeArgs and read back by readArgs.
template<typename Serializer, typename List, typename WriteArgs, typename ReadArgs>
void timeListRoundTrip(benchmark::State &state, const List &list, WriteArgs writeArgs,
                       ReadArgs readArgs)
{
    timeSerializerAgainst(
        state,
        [&] {
            List read;
            Serializer::fromByteArray(Serializer::toByteArray(list), &read);
            return read.size();
        },
        [&] { return readArgs(writeArgs(list)); }, "nested_arglists_ms");
}

void TextMessageListRoundTrip(benchmark::State &state)
{
    timeListRoundTrip<TextMessageSerializer>(state, textMessages(), &writeTextMessageArgs,
                                             &readTextMessageArgs);
}
BENCHMARK(TextMessageListRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

void UserListRoundTrip(benchmark::State &state)
{
    timeListRoundTrip<UserSerializer>(state, users(), &writeUserArgs, &readUserArgs);
}
BENCHMARK(UserListRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

void IdToIdMapRoundTrip(benchmark::State &state)
{
    static const QMap<qint64, qint64> map = [] {
        QMap<qint64, qint64> m;
        for (qint64 i = 0; i < kMapEntries; ++i) {
            m.insert(m.cend(), 1000 + i * 3, 1700000000000LL + i);
        }
        return m;
    }();
    timeSerializerAgainst(
        state,
        [&] {
            QMap<qint64, qint64> read;
            NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(map), &read);
            return read.size();
        },
        [&] {
            // Building the map the reader builds and walking it once, as
            // the writer does.
            QMap<qint64, qint64> built;
            for (qint64 i = 0; i < kMapEntries; ++i) {
                built.insert(built.cend(), 1000 + i * 3, 1700000000000LL + i);
            }
            qint64 sum = 0;
            for (auto it = built.cbegin(); it != built.cend(); ++it) {
                sum += it.key() ^ it.value();
            }
            return sum;
        },
        "qmap_build_and_walk_ms");
}
BENCHMARK(IdToIdMapRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
