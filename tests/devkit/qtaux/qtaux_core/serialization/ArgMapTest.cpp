#include <gtest/gtest.h>

#include "serialization/ArgMap.h"
#include "serialization/ByteArrayReader.h"

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A blob built by hand from (key item, value item) byte forms.
QByteArray pairsBlob(const QList<QByteArray> &items)
{
    ArgList list;
    for (const QByteArray &item : items) {
        ArgList one;
        EXPECT_TRUE(ArgList::fromByteArray(item, &one));
        QByteArray bytes = list.toByteArray() + one.toByteArray();
        EXPECT_TRUE(ArgList::fromByteArray(bytes, &list));
    }
    return list.toByteArray();
}

TEST(ArgMapTest, ExampleBlobAndKeyOrder)
{
    ArgMap map;
    map.setValue(qint16(1), true);
    EXPECT_EQ(map.toByteArray(), hex("04010018020000000101"));

    ArgMap ordered;
    ordered.setValue(qint16(5), qint32(5));
    ordered.setValue(qint16(-1), qint32(-1));
    ordered.setValue(qint16(3), qint32(3));
    ArgList pairs;
    ASSERT_TRUE(ArgList::fromByteArray(ordered.toByteArray(), &pairs));
    QList<qint16> keys;
    for (qint64 i = 0; i < pairs.count(); i += 2) {
        qint16 key;
        ASSERT_TRUE(pairs.getInt16(i, &key));
        keys.append(key);
    }
    EXPECT_EQ(keys, (QList<qint16> {-1, 3, 5}));

    ArgMap empty;
    EXPECT_TRUE(empty.toByteArray().isEmpty());
    ArgMap read;
    read.setValue(qint16(9), true);
    EXPECT_TRUE(ArgMap::fromByteArray(QByteArray(), &read));
    EXPECT_EQ(read.size(), 0);
}

TEST(ArgMapTest, EveryValueTypeRoundTripsAndOtherTypesGiveTheDefault)
{
    ArgMap map;
    map.setValue(qint16(1), true);
    map.setValue(qint16(2), qint8(-3));
    map.setValue(qint16(3), qint32(123456));
    map.setValue(qint16(4), qint64(1) << 40);
    map.setValue(qint16(5), QVector<qint64> {1, 2});
    map.setValue(qint16(6), QByteArray("raw"));
    map.setValue(qint16(7), QString("text"));
    map.setValue(qint16(8), QStringList {"a", "b"});

    ArgMap read;
    ASSERT_TRUE(ArgMap::fromByteArray(map.toByteArray(), &read));
    EXPECT_EQ(read.value(qint16(1), false), true);
    EXPECT_EQ(read.value(qint16(2), qint8(0)), -3);
    EXPECT_EQ(read.value(qint16(3), qint32(0)), 123456);
    EXPECT_EQ(read.value(qint16(4), qint64(0)), qint64(1) << 40);
    EXPECT_EQ(read.value(qint16(5), QVector<qint64>()), (QVector<qint64> {1, 2}));
    EXPECT_EQ(read.value(qint16(6), QByteArray()), "raw");
    EXPECT_EQ(read.value(qint16(7), QString()), "text");
    EXPECT_EQ(read.value(qint16(8), QStringList()), (QStringList {"a", "b"}));

    // Missing key, and a key stored with another type: the default.
    EXPECT_EQ(read.value(qint16(99), qint32(77)), 77);
    EXPECT_EQ(read.value(qint16(3), qint64(-9)), -9);
    ArgMap int8One;
    int8One.setValue(qint16(1), qint8(1));
    EXPECT_FALSE(int8One.value(qint16(1), false));

    // setValue replaces the old value including its type.
    read.setValue(qint16(3), QString("now text"));
    EXPECT_EQ(read.value(qint16(3), qint32(-1)), -1);
    EXPECT_EQ(read.value(qint16(3), QString()), "now text");
}

TEST(ArgMapTest, MalformedBlobsFailWholeAndKeepTheOldMap)
{
    const QByteArray boolValue = hex("18020000000101");
    const QByteArray twoItems = hex("180400000001010101");
    const QByteArray noItems = hex("1800000000");
    const QByteArray badValue = hex("18020000000601");
    struct Case
    {
        const char *name;
        QByteArray blob;
    };
    const Case cases[] = {
        {"not a list", hex("0607")},
        {"odd count", pairsBlob({hex("040100"), boolValue, hex("040200")})},
        {"key not int16", pairsBlob({hex("0601000000"), boolValue})},
        {"value not byte array", pairsBlob({hex("040100"), hex("0101")})},
        {"value bytes not a list", pairsBlob({hex("040100"), badValue})},
        {"value with two items", pairsBlob({hex("040100"), twoItems})},
        {"value with no item", pairsBlob({hex("040100"), noItems})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgMap map;
        map.setValue(qint16(4), qint32(44));
        EXPECT_FALSE(ArgMap::fromByteArray(c.blob, &map));
        EXPECT_EQ(map.value(qint16(4), qint32(0)), 44);
    }
}

TEST(ArgMapTest, LaterPairOfARepeatedKeyWins)
{
    const QByteArray blob = pairsBlob(
        {hex("040200"), hex("18050000000601000000"), hex("040200"), hex("18050000000609000000")});
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(blob, &map));
    EXPECT_EQ(map.size(), 1);
    EXPECT_EQ(map.value(qint16(2), qint32(0)), 9);
}

TEST(ByteArrayReaderTest, ReadsPastTheEndGiveZeroWithoutMoving)
{
    const QByteArray bytes = hex("010000000000000002");
    ByteArrayReader reader(&bytes);
    EXPECT_EQ(reader.readInt64(), 1);
    EXPECT_EQ(reader.bytesAvailable(), 1);
    EXPECT_EQ(reader.readInt64(), 0);
    EXPECT_EQ(reader.readUInt16(), 0);
    qint64 out = 5;
    EXPECT_FALSE(reader.readInt64(&out));
    EXPECT_EQ(out, 5);
    EXPECT_EQ(reader.bytesAvailable(), 1);
}

TEST(ByteArrayReaderTest, Int64NeedsAllEightBytes)
{
    // Exactly 7 bytes left: one short of a number.
    const QByteArray bytes = hex("01020304050607");
    ByteArrayReader reader(&bytes);
    qint64 out = 5;
    EXPECT_FALSE(reader.readInt64(&out));
    EXPECT_EQ(out, 5);
    EXPECT_EQ(reader.bytesAvailable(), 7);
    EXPECT_EQ(reader.readInt64(), 0);
    EXPECT_EQ(reader.bytesAvailable(), 7);
    // The reader did not move: the next read starts at the first byte.
    EXPECT_EQ(reader.readUInt16(), 0x0201);
    EXPECT_EQ(reader.bytesAvailable(), 5);
}

TEST(ByteArrayReaderTest, RawAppendsAreLittleEndianWithoutPrefix)
{
    QByteArray target;
    appendRawBytes(target, QByteArray("ab"));
    appendRawBytes(target, qint8(-1));
    appendRawBytes(target, quint16(0x0102));
    appendRawBytes(target, qint64(-2));
    EXPECT_EQ(target.toHex(), "6162ff0201feffffffffffffff");
    ByteArrayReader reader(&target);
    EXPECT_EQ(reader.readUInt16(), 0x6261);
    EXPECT_EQ(reader.bytesAvailable(), target.size() - 2);
}

TEST(JoinNumbersTest, CommaSeparatedDecimal)
{
    EXPECT_EQ(joinNumbers({1, -2, 30}, 10), "1,-2,30");
    EXPECT_EQ(joinNumbers({42}, 10), "42");
    EXPECT_EQ(joinNumbers({}, 10), "");
    EXPECT_EQ(joinNumbers({std::numeric_limits<qint64>::min()}, 10), "-9223372036854775808");
}

} // namespace
