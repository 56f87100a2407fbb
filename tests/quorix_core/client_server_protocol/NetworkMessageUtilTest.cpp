/*
 * Checks how NetworkMessageUtil turns maps, a chart and element lists into bytes and back, with
 * expected bytes put together by hand from small item helpers. Two map formats are flat records of
 * fixed size, while the others are lists of typed items, and they differ in what they do with
 * repeated keys, stray bytes and bad input. The reading tests pair each result with the critical
 * log lines it must leave. The last test measures memory as well, to show that an oversized list
 * is turned down early.
 */
#include <QMap>
#include <gtest/gtest.h>

#include <functional>

#include "HeapPeak.h"
#include "LogCapture.h"
#include "SerializerTestItems.h"
#include "impl/NetworkMessageUtil.h"

using namespace serializer_test_items;
using client_server_protocol_impl::NetworkMessageUtil;

namespace {

// Builds one flat record of 16 bytes: mid(1) drops the leading byte of each Int64 item and leaves
// its eight value bytes.
QByteArray rawPair(qint64 key, qint64 value)
{
    return int64(key).mid(1) + int64(value).mid(1);
}

// A record here is nine bytes, eight for the user id and one for the status, with no item prefix
// on either.
QByteArray presenceRecord(qint64 userId, char status)
{
    return int64(userId).mid(1) + QByteArray(1, status);
}

} // namespace

// The length must be a multiple of 16. The first value of a repeated key is kept, the opposite of
// the other two map readers tested below.
TEST(NetworkMessageUtilTest, IdToIdMapIsFlatRecordsAndTheFirstOfRepeatedKeysWins)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        QMap<qint64, qint64> map;
        QStringList logLines;
    };
    // 24 bytes would divide evenly into eight-byte numbers but is one and a half records, so it
    // separates a check for whole pairs from a check for whole numbers.
    const Case cases[] = {
        {"empty", QByteArray(), true, {}, {}},
        {"two records", rawPair(1, 100) + rawPair(-2, -200), true, {{1, 100}, {-2, -200}}, {}},
        {"repeated key", rawPair(5, 1) + rawPair(5, 2), true, {{5, 1}}, {}},
        {"keys out of order",
         rawPair(9, 1) + rawPair(3, 2) + rawPair(6, 3),
         true,
         {{3, 2}, {6, 3}, {9, 1}},
         {}},
        {"24 bytes",
         rawPair(1, 1) + QByteArray(8, '\0'),
         false,
         {},
         {QStringLiteral("Invalid byteArray.length(): 24")}},
        {"one byte",
         QByteArray(1, '\0'),
         false,
         {},
         {QStringLiteral("Invalid byteArray.length(): 1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The entry 77 shows both outcomes: a failed read must leave the caller's map as it was,
        // and a successful one must replace it, even when the input is empty.
        const QMap<qint64, qint64> sentinel({{77, 77}});
        QMap<qint64, qint64> map = sentinel;
        EXPECT_EQ(NetworkMessageUtil::fromByteArray(c.bytes, &map), c.ok);
        EXPECT_EQ(map, c.ok ? c.map : sentinel);
        EXPECT_EQ(log.messages(QtCriticalMsg), c.logLines);
    }
    // QMap iterates in ascending key order, so the bytes come out as -3, 1, 2 and equal maps give
    // equal bytes.
    const QMap<qint64, qint64> map({{-3, 30}, {1, 10}, {2, 20}});
    EXPECT_EQ(NetworkMessageUtil::toByteArray(map).toHex(),
              (rawPair(-3, 30) + rawPair(1, 10) + rawPair(2, 20)).toHex());
    EXPECT_TRUE(NetworkMessageUtil::toByteArray(QMap<qint64, qint64>()).isEmpty());
}

// This reader has no failing length: it takes as many whole nine-byte records as fit and ignores
// the rest. 19 bytes give two records and one ignored byte; 8 bytes give an empty map.
TEST(NetworkMessageUtilTest, PresenceMapReadsWholeRecordsAndNeverFails)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QMap<qint64, PresenceStatus> map;
        QStringList logLines;
    };
    // An unknown status doesn't drop its record. The user stays in the map as Undefined, and a
    // line is logged.
    const Case cases[] = {
        {"empty", QByteArray(), {}, {}},
        {"19 bytes: two records and a stray byte",
         presenceRecord(1, 2) + presenceRecord(7, 3) + QByteArray(1, '\x05'),
         {{1, PresenceStatus::Available}, {7, PresenceStatus::Away}},
         {}},
        {"status 4 is no status",
         presenceRecord(1, 4),
         {{1, PresenceStatus::Undefined}},
         {QStringLiteral("Unexpected intValue: 4")}},
        {"repeated key: the later wins",
         presenceRecord(3, 1) + presenceRecord(3, 7),
         {{3, PresenceStatus::BusyMeeting}},
         {}},
        {"fewer than nine bytes", QByteArray(8, '\x01'), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Starts with an entry that no case expects, so the reader must clear old content even
        // when it finds no record at all.
        QMap<qint64, PresenceStatus> map({{99, PresenceStatus::Offline}});
        EXPECT_TRUE(NetworkMessageUtil::fromByteArray(c.bytes, &map));
        EXPECT_EQ(map, c.map);
        EXPECT_EQ(log.messages(QtCriticalMsg), c.logLines);
    }
    const QMap<qint64, PresenceStatus> map(
        {{5, PresenceStatus::Sleeping}, {-1, PresenceStatus::BusyWorking}});
    EXPECT_EQ(NetworkMessageUtil::toByteArray(map).toHex(),
              (presenceRecord(-1, 5) + presenceRecord(5, 6)).toHex());
}

// Keys and values are separate typed items that alternate, so the item types are checked too: an
// Int32 key or a String value is refused.
TEST(NetworkMessageUtilTest, IdToBytesMapIsKeyValuePairs)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        QMap<qint64, QByteArray> map;
        // Only the start of the line is compared, as the rest prints the arguments. Empty means
        // that no critical line may appear.
        QString logStart;
    };
    const Case cases[] = {
        {"empty", QByteArray(), true, {}, QString()},
        {"two pairs",
         int64(4) + bytes("ab") + int64(2) + bytes(QByteArray()),
         true,
         {{2, QByteArray()}, {4, "ab"}},
         QString()},
        {"repeated key: the later wins",
         int64(4) + bytes("a") + int64(4) + bytes("b"),
         true,
         {{4, "b"}},
         QString()},
        {"three items",
         int64(4) + bytes("a") + int64(5),
         false,
         {},
         QStringLiteral("Wrong args: \"ArgList[")},
        {"key as Int32",
         int32(4) + bytes("a"),
         false,
         {},
         QStringLiteral("Wrong args: \"ArgList[")},
        {"value as String",
         int64(4) + string(QStringLiteral("a")),
         false,
         {},
         QStringLiteral("Wrong args: \"ArgList[")},
        {"no list", QByteArray::fromHex("ff"), false, {}, QStringLiteral("Cannot create args")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const QMap<qint64, QByteArray> sentinel({{77, "s"}});
        QMap<qint64, QByteArray> map = sentinel;
        EXPECT_EQ(NetworkMessageUtil::fromByteArray(c.bytes, &map), c.ok);
        EXPECT_EQ(map, c.ok ? c.map : sentinel);
        const QStringList lines = log.messages(QtCriticalMsg);
        if (c.logStart.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty());
        } else {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.at(0).startsWith(c.logStart)) << lines.at(0).toStdString();
        }
    }
    // The list form through fromArgs: an odd count fails on its last key.
    ArgList args;
    // Three items: the pair (1, "x") is complete, but the key 2 has no value after it. The map
    // must still be empty afterwards, so the good pair is not handed over.
    args.addInt64(1);
    args.addByteArray("x");
    args.addInt64(2);
    LogCapture log;
    QMap<qint64, QByteArray> map;
    EXPECT_FALSE(NetworkMessageUtil::fromArgs(args, &map));
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(log.count(QStringLiteral("Wrong args:")), 1);
    const QMap<qint64, QByteArray> written({{9, "z"}, {1, "y"}});
    EXPECT_EQ(NetworkMessageUtil::toByteArray(written).toHex(),
              (int64(1) + bytes("y") + int64(9) + bytes("z")).toHex());
    // Both ways of writing must agree, so that callers may use either one.
    EXPECT_EQ(NetworkMessageUtil::toArgs(written).toByteArray(),
              NetworkMessageUtil::toByteArray(written));
}

// A chart nests other formats inside its byte items. When an inner reader fails it logs first, and
// the chart reader then adds its own "Wrong args" line, so the order of the lines is part of the
// check.
TEST(NetworkMessageUtilTest, ChartFailsAfterItsInnerReadersOwnLines)
{
    const QByteArray relations
        = bytes(int64(1) + int64(9) + bytes(UserToRoomRelationProperties().toByteArray()));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList lineStarts;
    };
    // 8 and 17 are not multiples of 16, so the id maps fail on their length. The bad relation
    // passes through one more level, which adds a second "Wrong args" line and makes three in all.
    const Case cases[] = {
        {"user map of 8 bytes",
         int64(1) + bytes(QByteArray(8, '\0')) + bytes(QByteArray()) + bytes(relations),
         {QStringLiteral("Invalid byteArray.length(): 8"),
          QStringLiteral("Wrong args: \"ArgList[")}},
        {"room map of 17 bytes",
         int64(1) + bytes(QByteArray()) + bytes(QByteArray(17, '\0')) + bytes(relations),
         {QStringLiteral("Invalid byteArray.length(): 17"),
          QStringLiteral("Wrong args: \"ArgList[")}},
        {"relation that is no list",
         int64(1) + bytes(QByteArray()) + bytes(QByteArray()) + bytes(bytes("\xff")),
         {QStringLiteral("Cannot create args"), QStringLiteral("Wrong args: \"ArgList["),
          QStringLiteral("Wrong args: \"ArgList[")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        UsersToRoomsChart chart;
        EXPECT_FALSE(NetworkMessageUtil::fromByteArray(c.bytes, &chart));
        EXPECT_TRUE(chart.isNull());
        const QStringList lines = log.messages(QtCriticalMsg);
        // Must stop on a mismatch, because the loop indexes lineStarts by the position in lines.
        ASSERT_EQ(lines.size(), c.lineStarts.size()) << lines.join('\n').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines.at(i).startsWith(c.lineStarts.at(i))) << lines.at(i).toStdString();
        }
    }
    // Relations come back keyed by (user id, room id), whatever their order.
    const UserToRoomRelation a(2, 9, UserToRoomRelationProperties());
    const UserToRoomRelation b(1, 9, UserToRoomRelationProperties());
    // Written with user 2 first. The keys must come back as (1, 9), (2, 9), and writing the chart
    // again puts b before a, so the output is sorted and not a copy of the input.
    const QByteArray written = int64(5) + bytes(QByteArray()) + bytes(QByteArray())
        + bytes(NetworkMessageUtil::toByteArray(UserToRoomRelationList({a, b})));
    UsersToRoomsChart chart;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(written, &chart));
    EXPECT_FALSE(chart.isNull());
    EXPECT_EQ(chart.targetUserId(), 5);
    EXPECT_EQ(chart.userToRoomRelations().keys(),
              QList<UsersToRoomsChart::RelationKey>(
                  {qMakePair(qint64(1), qint64(9)), qMakePair(qint64(2), qint64(9))}));
    EXPECT_EQ(NetworkMessageUtil::toByteArray(chart).toHex(),
              (int64(5) + bytes(QByteArray()) + bytes(QByteArray())
               + bytes(NetworkMessageUtil::toByteArray(UserToRoomRelationList({b, a}))))
                  .toHex());
}

// Bool items are the cheapest a peer can send, two bytes each: a list of
// them must be refused on its count alone, before room is made for the
// elements it claims, with the bound's own line and not an item's.
TEST(NetworkMessageUtilTest, ElementListsOfManyTwoByteItemsAreRefusedByTheirCount)
{
    constexpr int kCount = 100000;
    ArgList args;
    for (int i = 0; i < kCount; ++i) {
        args.addBool(false);
    }
    const QByteArray hostile = args.toByteArray();
    // Confirms the premise of two bytes an item: 100000 items may take 200016 bytes at most.
    ASSERT_LE(hostile.size(), 2 * kCount + 16);

    struct ListCase
    {
        const char *name;
        // The size of an element in memory, not in the message. With about 200000 bytes of input,
        // the precondition in the loop needs 100000 elements to exceed roughly 3.27 million bytes,
        // so an element must have at least 33.
        qint64 elementSize;
        std::function<bool(const QByteArray &)> read;
    };
    const ListCase cases[] = {
        {"pages", qint64(sizeof(EntityPage)),
         [](const QByteArray &bytes) {
             EntityPageList pages;
             return NetworkMessageUtil::fromByteArray(bytes, &pages);
         }},
        {"memberships", qint64(sizeof(UserToRoomRelation)),
         [](const QByteArray &bytes) {
             UserToRoomRelationList relations;
             return NetworkMessageUtil::fromByteArray(bytes, &relations);
         }},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the bytes would pay for the elements and the bound
        // could not be what refuses them.
        ASSERT_GT(kCount * c.elementSize, 16 * hostile.size() + 64 * 1024);
        LogCapture log;
        // Starts as true, so that the false expected below can only come from the reader having
        // run and refused.
        bool ok = true;
        const long long peak = HeapPeak::measure([&] { ok = c.read(hostile); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList(QStringLiteral("Too many list items: %1 of %2 bytes each in %3 bytes")
                                  .arg(kCount)
                                  .arg(c.elementSize)
                                  .arg(hostile.size())));
        // The peak means something only where it can be measured. It must stay below the room that
        // all the claimed elements would take, which a reader reserving space before its check
        // would reach.
        if (HeapPeak::isAvailable()) {
            EXPECT_LT(peak, kCount * c.elementSize);
        }
    }
}
