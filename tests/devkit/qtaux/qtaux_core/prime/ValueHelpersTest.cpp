/*
 * Checks small value helpers one by one: hex decoding, random bytes and chances, number and
 * address texts, a time range's text and running totals of elapsed time. The parsing helpers
 * return a bool and write through a pointer, so their tests fill the target first and look at it
 * again after a failure. Random results are checked only by properties that hold for each draw or
 * are as good as certain.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "prime/ByteArrayUtil.h"
#include "prime/ElapsedTimeTotal.h"
#include "prime/NumberUtil.h"
#include "prime/TimeRange.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>
#include <cmath>

namespace {

TEST(ByteArrayUtilTest, FromHex)
{
    struct Case
    {
        QByteArray input;
        bool ok;
        QByteArray bytes;
    };
    // Each pair of characters is read as one number in base 16, which allows white space around
    // the digit, a plus sign before it or a NUL after it: "+a0b" splits into "+a" and "0b" and
    // gives 0a 0b. An odd length, a pair without a digit or a minus sign fails.
    const Case cases[] = {
        {"0aFF", true, QByteArray("\x0a\xff", 2)},
        {"", true, QByteArray()},
        {"abc", false, QByteArray()},
        {"zz", false, QByteArray()},
        {" a", true, QByteArray("\x0a", 1)},
        {"a ", true, QByteArray("\x0a", 1)},
        {"\ta", true, QByteArray("\x0a", 1)},
        {"\x0b"
         "a",
         true, QByteArray("\x0a", 1)},
        {"a\r", true, QByteArray("\x0a", 1)},
        {QByteArray("a\0", 2), true, QByteArray("\x0a", 1)},
        {QByteArray("\0a", 2), false, QByteArray()},
        {"+a", true, QByteArray("\x0a", 1)},
        {"+a0b", true, QByteArray("\x0a\x0b", 2)},
        {"  ", false, QByteArray()},
        {"-1", false, QByteArray()},
        {"0x", false, QByteArray()},
        {"a+", false, QByteArray()},
    };
    for (const Case &c : cases) {
        // Shown as hex because some inputs hold control characters or a NUL.
        SCOPED_TRACE(c.input.toHex().toStdString());
        LogCapture log;
        QByteArray out("untouched");
        EXPECT_EQ(ByteArrayUtil::fromHex(c.input, &out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.bytes);
        } else {
            EXPECT_EQ(out, "untouched");
            EXPECT_TRUE(log.contains("Wrong hexEncoded arg:"));
        }
    }
}

TEST(ByteArrayUtilTest, RandomBytesHaveTheLengthAndDiffer)
{
    EXPECT_TRUE(ByteArrayUtil::random(0).isEmpty());
    EXPECT_EQ(ByteArrayUtil::random(33).size(), 33);
    QSet<QByteArray> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(ByteArrayUtil::random(16));
    }
    // At 128 bits a draw, a repeat among 100 draws points to a broken source, not to bad luck.
    EXPECT_EQ(seen.size(), 100);
}

TEST(NumberUtilTest, PercentText)
{
    // A total of zero gives the fixed text 00.00%, while 0 of 5 is formatted as 0.00%.
    EXPECT_EQ(percentText(1, 0), "00.00%");
    EXPECT_EQ(percentText(1, 3), "33.33%");
    EXPECT_EQ(percentText(2, 3), "66.67%");
    EXPECT_EQ(percentText(1, 2), "50.00%");
    EXPECT_EQ(percentText(1, 8), "12.50%");
    EXPECT_EQ(percentText(3, 3), "100.00%");
    EXPECT_EQ(percentText(0, 5), "0.00%");
}

TEST(NumberUtilTest, RandomChanceBounds)
{
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(randomChance(0));
        EXPECT_FALSE(randomChance(-1));
        // NaN compares false with every number, so the result depends on which way round the check
        // is written.
        EXPECT_FALSE(randomChance(std::nan("")));
        EXPECT_TRUE(randomChance(1));
        EXPECT_TRUE(randomChance(2));
    }
}

TEST(NumberUtilTest, ToInt64IpAndContainsAny)
{
    qint64 value = 5;
    EXPECT_TRUE(toInt64(" -42 ", &value, 10));
    EXPECT_EQ(value, -42);
    EXPECT_FALSE(toInt64("12x", &value, 10));
    EXPECT_FALSE(toInt64("9223372036854775808", &value, 10));
    // Still the first call's value: neither the trailing x nor 2^63, one more than qint64 can
    // hold, wrote to it.
    EXPECT_EQ(value, -42);

    EXPECT_EQ(ipv4ToText(0xC0A80001u), "192.168.0.1");
    EXPECT_EQ(ipv4ToText(0), "0.0.0.0");

    EXPECT_FALSE(containsAny({}, {}));
    EXPECT_FALSE(containsAny({1, 2}, {3, 4}));
    EXPECT_TRUE(containsAny({1, 2}, {3, 2}));
    QList<qint64> many;
    for (int i = 0; i < 100; ++i) {
        many.append(i * 2);
    }
    // The list holds the even numbers from 0 to 198, so 99 misses and only its last entry matches.
    EXPECT_TRUE(containsAny(many, {99, 198}));
    EXPECT_FALSE(containsAny(many, {1, 3, 5, 7, 9, 11, 13}));
}

TEST(TimeRangeTest, UtcText)
{
    const qint64 start
        = QDateTime(QDate(2025, 3, 5), QTime(9, 7, 3), QTimeZone::utc()).toMSecsSinceEpoch();
    const qint64 end
        = QDateTime(QDate(2025, 3, 6), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    EXPECT_EQ(TimeRange(start, end).toString(), "Mar 5, 2025 09:07:03 - Mar 6, 2025 00:00:00");
    EXPECT_TRUE(TimeRange().isNull());
}

TEST(ElapsedTimeTotalTest, TotalsAndOrdering)
{
    // The argument is the key and adds nothing to the total: 1,999,999 ns is cut down to 1 ms,
    // where one more nanosecond would make it 2.
    ElapsedTimeTotal one(1);
    one.add(1999999);
    EXPECT_EQ(one.millis(), 1);
    EXPECT_EQ(one.count(), 1);

    ElapsedTimeTotals totals;
    addElapsedTime(totals, 7, 100);
    addElapsedTime(totals, 8, 500);
    addElapsedTime(totals, 7, 50);
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals.value(7)->count(), 2);
    EXPECT_EQ(totals.value(7)->totalNanos(), 150);
    // Largest total first: 500 for key 8 comes before 150 for key 7. The sorted pointers are read
    // before the totals are released below.
    const QList<ElapsedTimeTotal *> sorted = sortedValues(totals);
    EXPECT_EQ(sorted.first()->key(), 8);
    deleteAllValuesAndRelease(totals);
    EXPECT_TRUE(totals.isEmpty());
}

} // namespace
