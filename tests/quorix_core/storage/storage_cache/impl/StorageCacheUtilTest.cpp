#include "impl/StorageCacheUtil.h"
#include "LogCapture.h"
#include "serialization/ArgList.h"

#include <gtest/gtest.h>

using storage_cache_impl::StorageCacheUtil;

namespace {

QByteArray args(const std::function<void(ArgList &)> &fill)
{
    ArgList list;
    fill(list);
    return list.toByteArray();
}

TEST(StorageCacheUtilTest, BothShapesRoundTripAndHaveTheirByteLayout)
{
    const StorageCacheUtil::FlatHash flat {{-1, QByteArray()}, {7, "seven"}, {1LL << 40, "big"}};
    StorageCacheUtil::FlatHash flatBack {{99, "stale"}};
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(flat), &flatBack));
    EXPECT_EQ(flatBack, flat);

    const StorageCacheUtil::NestedHash nested {{3, {{50, "a"}, {100, "b"}}}, {4, {}}};
    StorageCacheUtil::NestedHash nestedBack;
    ASSERT_TRUE(
        StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(nested), &nestedBack));
    EXPECT_EQ(nestedBack, nested);

    // Int64 key (tag 8, little-endian), then ByteArray value (tag 24, int32
    // length, bytes).
    EXPECT_EQ(StorageCacheUtil::toByteArray(StorageCacheUtil::FlatHash {{258, "ab"}})
                  .toHex()
                  .toStdString(),
              "080201000000000000"
              "18020000006162");
    EXPECT_EQ(StorageCacheUtil::toByteArray(StorageCacheUtil::NestedHash {{1, {{2, "x"}}}})
                  .toHex()
                  .toStdString(),
              "080100000000000000"
              "180f000000"
              "080200000000000000"
              "180100000078");
    EXPECT_TRUE(StorageCacheUtil::toByteArray(StorageCacheUtil::FlatHash()).isEmpty());
}

TEST(StorageCacheUtilTest, ALaterEqualKeyReplacesTheEarlierValue)
{
    const QByteArray bytes = args([](ArgList &list) {
        list.addInt64(5);
        list.addByteArray("first");
        list.addInt64(5);
        list.addByteArray("second");
    });
    StorageCacheUtil::FlatHash hash;
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(bytes, &hash));
    EXPECT_EQ(hash, StorageCacheUtil::FlatHash({{5, "second"}}));
}

TEST(StorageCacheUtilTest, UnreadableBytesAreRefusedAndLeaveTheTargetAsItWas)
{
    const QByteArray pair = args([](ArgList &list) {
        list.addInt64(1);
        list.addByteArray("v");
    });
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"empty", QByteArray(), true},
        {"one pair", pair, true},
        {"no item list at all", QByteArray::fromHex("ff"), false},
        {"truncated value", pair.left(pair.size() - 1), false},
        {"key without value", pair + args([](ArgList &list) { list.addInt64(2); }), false},
        {"value of another type", args([](ArgList &list) {
             list.addInt64(1);
             list.addInt16(3);
         }),
         false},
        {"key of another type", args([](ArgList &list) {
             list.addInt16(1);
             list.addByteArray("v");
         }),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        StorageCacheUtil::FlatHash flat {{42, "kept"}};
        EXPECT_EQ(StorageCacheUtil::fromByteArray(c.bytes, &flat), c.ok);
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), c.ok ? 0 : 1);
        if (!c.ok) {
            EXPECT_EQ(flat, StorageCacheUtil::FlatHash({{42, "kept"}}));
        }

        // The same bytes as the inner hash of a nested one.
        StorageCacheUtil::NestedHash nested {{42, {{1, "kept"}}}};
        const QByteArray outer = args([&c](ArgList &list) {
            list.addInt64(9);
            list.addByteArray(c.bytes);
        });
        EXPECT_EQ(StorageCacheUtil::fromByteArray(outer, &nested), c.ok);
        if (!c.ok) {
            EXPECT_EQ(nested, StorageCacheUtil::NestedHash({{42, {{1, "kept"}}}}));
        }
        // And as the outer bytes.
        nested = {{42, {{1, "kept"}}}};
        EXPECT_EQ(StorageCacheUtil::fromByteArray(c.bytes, &nested), c.ok && c.bytes.isEmpty());
    }
}

} // namespace
