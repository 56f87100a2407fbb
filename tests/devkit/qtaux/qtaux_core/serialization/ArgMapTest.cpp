#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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

// The bytes one pair takes in a blob, from the value's own item bytes.
QByteArray pairOf(qint16 key, const QByteArray &valueItem)
{
    ArgList pair;
    pair.addInt16(key);
    pair.addByteArray(valueItem);
    return pair.toByteArray();
}

QByteArray int8Item(qint8 value)
{
    ArgList item;
    item.addInt8(value);
    return item.toByteArray();
}

TEST(ArgMapTest, ReadPairsAndLaterValuesMergeInKeyOrder)
{
    // Keys inside and outside the small-key range, out of order, one of
    // them repeated: the blob read, then values set over it.
    const QByteArray blob = pairOf(70, int8Item(7)) + pairOf(2, int8Item(2))
        + pairOf(-5, int8Item(-5)) + pairOf(2, int8Item(22));
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(blob, &map));
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(map.value(qint16(2), qint8(0)), 22);
    EXPECT_EQ(map.value(qint16(-5), qint8(0)), -5);
    EXPECT_EQ(map.value(qint16(70), qint8(0)), 7);
    EXPECT_FALSE(map.contains(qint16(3)));

    map.setValue(qint16(3), qint8(3));
    map.setValue(qint16(70), QString("seventy"));
    map.setValue(qint16(100), qint8(100));
    ArgList seventy;
    seventy.addString(QStringLiteral("seventy"));
    EXPECT_EQ(map.toByteArray().toHex(),
              (pairOf(-5, int8Item(-5)) + pairOf(2, int8Item(22)) + pairOf(3, int8Item(3))
               + pairOf(70, seventy.toByteArray()) + pairOf(100, int8Item(100)))
                  .toHex());
}

TEST(ArgMapTest, BlobsHandedOutStayAsTheyWere)
{
    ArgMap map;
    map.setValue(qint16(1), qint8(1));
    const QByteArray first = map.toByteArray();
    const QByteArray firstCopy(first.constData(), first.size());
    map.setValue(qint16(2), QByteArray(600, 'x')); // past the first buffer
    map.setValue(qint16(1), qint8(9));
    const QByteArray second = map.toByteArray();
    EXPECT_EQ(first, firstCopy);
    EXPECT_EQ(second.toHex(),
              (pairOf(1, int8Item(9))
               + pairOf(2,
                        [] {
                            ArgList item;
                            item.addByteArray(QByteArray(600, 'x'));
                            return item.toByteArray();
                        }()))
                  .toHex());

    // A value that fits into the room left after a blob was handed out.
    ArgMap small;
    small.setValue(qint16(1), true);
    const QByteArray handedOut = small.toByteArray();
    small.setValue(qint16(2), false);
    EXPECT_EQ(handedOut.toHex(), hex("04010018020000000101").toHex());
    EXPECT_EQ(small.toByteArray().toHex(), hex("0401001802000000010104020018020000000100").toHex());

    // A copy goes its own way.
    ArgMap copy = map;
    copy.setValue(qint16(3), true);
    EXPECT_EQ(map.toByteArray(), second);
    EXPECT_EQ(copy.size(), 3);
    EXPECT_EQ(map.size(), 2);
}

TEST(ArgMapTest, TextsAreWrittenAsTheListWritesThem)
{
    const QString texts[] = {QString(), QStringLiteral("plain"), QStringLiteral("gr\u00fc\u00dfe"),
                             QString::fromUtf8("\xf0\x9f\x98\x80 smile"),
                             // A lone surrogate, which only a text built in memory holds.
                             QString(QChar(0xd800)) + QStringLiteral("x")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        ArgMap map;
        map.setValue(qint16(1), text);
        map.setValue(qint16(2), QStringList {QStringLiteral("a"), text, QString()});
        ArgList textItem;
        textItem.addString(text);
        ArgList listItem;
        listItem.addStringList({QStringLiteral("a"), text, QString()});
        EXPECT_EQ(map.toByteArray().toHex(),
                  (pairOf(1, textItem.toByteArray()) + pairOf(2, listItem.toByteArray())).toHex());
        ArgMap read;
        ASSERT_TRUE(ArgMap::fromByteArray(map.toByteArray(), &read));
        QString readText;
        ASSERT_TRUE(textItem.getString(0, &readText));
        EXPECT_EQ(read.value(qint16(1), QStringLiteral("default")), readText);
    }
}

TEST(ArgMapTest, ValueItemsOfEveryShapeAreCheckedWhole)
{
    struct Case
    {
        const char *name;
        QByteArray value;
        bool ok;
    };
    const Case cases[] = {
        {"int64", hex("080100000000000000"), true},
        {"int64 one byte short", hex("0801000000000000"), false},
        {"string", hex("1a020000006869"), true},
        {"string longer than its bytes", hex("1a030000006869"), false},
        {"string with a byte after it", hex("1a02000000686900"), false},
        {"negative length", hex("18ffffffff"), false},
        {"int64 vector", hex("12010000000100000000000000"), true},
        {"int64 vector short", hex("120100000001000000000000"), false},
        {"string list", hex("1b02000000010000006100000000"), true},
        {"string list cut", hex("1b02000000010000006100"), false},
        {"nested list", hex("16020000000101"), true},
        {"nested list with a bad item", hex("16020000000601"), false},
        {"no known tag", hex("2401"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgMap map;
        EXPECT_EQ(ArgMap::fromByteArray(pairOf(1, c.value), &map), c.ok);
    }
}

TEST(ArgMapTest, DenseInt8BlobsAreTheMapsOwnForm)
{
    const qint8 values[] = {0, 1, 2, -1};
    ArgMap map;
    for (int i = 0; i < 4; ++i) {
        map.setValue(qint16(5 + i), values[i]);
    }
    const QByteArray blob = ArgMap::denseInt8Blob(5, values, 4);
    EXPECT_EQ(blob.toHex(), map.toByteArray().toHex());
    EXPECT_TRUE(ArgMap::denseInt8Blob(5, values, 0).isNull());

    qint8 read[4] = {};
    ASSERT_TRUE(ArgMap::readDenseInt8Blob(blob, 5, read, 4));
    EXPECT_TRUE(std::equal(std::begin(read), std::end(read), std::begin(values)));

    // Any other form is left to the map: values untouched.
    QByteArray boolValue = blob;
    boolValue[8] = char(ArgList::ValueType::Bool);
    QByteArray otherKey = blob;
    otherKey[1] = char(9);
    const QByteArray others[] = {blob.left(blob.size() - 10), blob + pairOf(9, int8Item(0)),
                                 boolValue, otherKey, QByteArray()};
    for (const QByteArray &other : others) {
        SCOPED_TRACE(other.toHex().toStdString());
        qint8 untouched[4] = {7, 7, 7, 7};
        EXPECT_FALSE(ArgMap::readDenseInt8Blob(other, 5, untouched, 4));
        EXPECT_EQ(untouched[0], 7);
    }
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
