#include <gtest/gtest.h>

#include "serialization/ArgList.h"

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(ArgListTest, EncodesEveryAddOperationToItsByteForm)
{
    struct Case
    {
        const char *name;
        void (*add)(ArgList &);
        QByteArray bytes;
    };
    const Case cases[] = {
        {"bool true", [](ArgList &l) { l.addBool(true); }, hex("0101")},
        {"bool false", [](ArgList &l) { l.addBool(false); }, hex("0100")},
        {"int8", [](ArgList &l) { l.addInt8(-2); }, hex("02fe")},
        {"int16", [](ArgList &l) { l.addInt16(-2); }, hex("04feff")},
        {"uint16", [](ArgList &l) { l.addUInt16(65535); }, hex("05ffff")},
        {"int32", [](ArgList &l) { l.addInt32(7); }, hex("0607000000")},
        {"uint32", [](ArgList &l) { l.addUInt32(0x80000000u); }, hex("0700000080")},
        {"int64", [](ArgList &l) { l.addInt64(-1); }, hex("08ffffffffffffffff")},
        {"double", [](ArgList &l) { l.addDouble(1.0); }, hex("0b000000000000f03f")},
        {"int16 vector",
         [](ArgList &l) {
             l.addInt16Vector({1, -1});
         },
         hex("0e020000000100ffff")},
        {"int64 vector", [](ArgList &l) { l.addInt64Vector({5}); },
         hex("12010000000500000000000000")},
        {"empty int64 vector", [](ArgList &l) { l.addInt64Vector({}); }, hex("1200000000")},
        {"empty int16 vector", [](ArgList &l) { l.addInt16Vector({}); }, hex("0e00000000")},
        {"byte array", [](ArgList &l) { l.addByteArray("ab"); }, hex("18020000006162")},
        {"empty byte array", [](ArgList &l) { l.addByteArray(QByteArray()); }, hex("1800000000")},
        {"string utf8", [](ArgList &l) { l.addString(QString::fromUtf8("\xc3\xa9")); },
         hex("1a02000000c3a9")},
        {"string list",
         [](ArgList &l) {
             l.addStringList({"a", ""});
         },
         hex("1b02000000010000006100000000")},
        {"size", [](ArgList &l) { l.addSize(QSize(640, 480)); }, hex("1e80020000e0010000")},
        {"nested list",
         [](ArgList &l) {
             ArgList inner;
             inner.addBool(true);
             l.addArgList(inner);
         },
         hex("16020000000101")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList list;
        c.add(list);
        EXPECT_EQ(list.toByteArray().toHex(), c.bytes.toHex());
        EXPECT_EQ(list.count(), 1);
        ArgList parsed;
        ASSERT_TRUE(ArgList::fromByteArray(c.bytes, &parsed));
        EXPECT_EQ(parsed.count(), 1);
    }
}

TEST(ArgListTest, TwoItemExampleParsesWithOffsets)
{
    ArgList list;
    list.addInt32(7);
    list.addString("ab");
    EXPECT_EQ(list.toByteArray(), hex("06070000001a020000006162"));

    ArgList parsed;
    ASSERT_TRUE(ArgList::fromByteArray(hex("06070000001a020000006162"), &parsed));
    ASSERT_EQ(parsed.count(), 2);
    qint32 number = 0;
    QString text;
    EXPECT_TRUE(parsed.getInt32(0, &number));
    EXPECT_TRUE(parsed.getString(1, &text));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "ab");
    // Removing the first item shows where the second began.
    ASSERT_TRUE(parsed.removeAt(0));
    EXPECT_EQ(parsed.toByteArray(), hex("1a020000006162"));
}

TEST(ArgListTest, ParseAcceptsOnlyExactlyTilingItems)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"empty", QByteArray(), true},
        {"truncated int32", hex("06070000"), false},
        {"string past the end", hex("1a05000000616263"), false},
        {"trailing byte", hex("010100"), false},
        {"length field cut", hex("180200"), false},
        {"negative byte length", hex("18ffffffff"), false},
        {"negative vector count", hex("0effffffff"), false},
        {"huge vector count", hex("12ffffff7f"), false},
        {"negative string count is empty list", hex("1bffffffff"), true},
        {"zero string count", hex("1b00000000"), true},
        {"string list entry past the end", hex("1b01000000050000006162"), false},
        {"negative string length in list", hex("1b01000000ffffffff"), false},
        {"uint8", hex("03ff"), true},
        {"uint64", hex("09ffffffffffffffff"), true},
        {"float", hex("0a0000803f"), true},
        {"point", hex("1c0300000004000000"), true},
        {"rect", hex("2201000000020000001e00000028000000"), true},
        {"uint8 vector", hex("0d020000000102"), true},
        {"double vector", hex("1501000000000000000000f03f"), true},
        {"nested valid", hex("16020000000101"), true},
        {"nested invalid inside", hex("16020000000601"), false},
        {"nested length past end", hex("16030000000101"), false},
        {"nested with rejected tag", hex("160100000017"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList list;
        EXPECT_EQ(ArgList::fromByteArray(c.bytes, &list), c.ok);
    }
}

TEST(ArgListTest, RejectedTagsFailAlsoWhenNested)
{
    QList<int> rejected = {0, 23, 25, 29, 31, 32, 33, 35};
    for (int t = 36; t < 256; ++t) {
        rejected.append(t);
    }
    for (int tag : rejected) {
        SCOPED_TRACE(tag);
        ArgList list;
        QByteArray single(1, char(tag));
        single.append(QByteArray(16, '\0'));
        EXPECT_FALSE(ArgList::fromByteArray(QByteArray(1, char(tag)), &list));
        EXPECT_FALSE(ArgList::fromByteArray(single, &list));
        QByteArray nested = hex("1601000000");
        nested.append(char(tag));
        EXPECT_FALSE(ArgList::fromByteArray(nested, &list));
    }
}

TEST(ArgListTest, FailedParseLeavesTheListUntouched)
{
    ArgList list;
    list.addInt8(1);
    const QByteArray before = list.toByteArray();
    EXPECT_FALSE(ArgList::fromByteArray(hex("0607"), &list));
    EXPECT_EQ(list.toByteArray(), before);
    EXPECT_EQ(list.count(), 1);
}

TEST(ArgListTest, GetOperationsCheckIndexAndTagWithoutConversion)
{
    ArgList list;
    list.addInt16(5);
    QByteArray bytes = list.toByteArray();
    bytes.append(hex("03ff0102")); // UInt8 item, then a Bool whose byte is 2
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &list));

    qint32 i32 = 42;
    EXPECT_FALSE(list.getInt32(0, &i32));
    EXPECT_FALSE(list.getInt32(-1, &i32));
    EXPECT_FALSE(list.getInt32(list.count(), &i32));
    EXPECT_EQ(i32, 42);
    qint16 i16 = 0;
    EXPECT_TRUE(list.getInt16(0, &i16));
    EXPECT_EQ(i16, 5);
    qint8 i8 = 9;
    EXPECT_FALSE(list.getInt8(1, &i8)); // no operation reads UInt8
    EXPECT_EQ(i8, 9);
    bool b = false;
    EXPECT_TRUE(list.getBool(2, &b));
    EXPECT_TRUE(b);
}

TEST(ArgListTest, RoundTripsEveryReadableType)
{
    ArgList list;
    list.addBool(true);
    list.addInt8(-128);
    list.addInt16(-32768);
    list.addUInt16(65535);
    list.addInt32(-2147483647 - 1);
    list.addUInt32(4294967295u);
    list.addInt64(std::numeric_limits<qint64>::min());
    list.addDouble(-0.25);
    list.addInt16Vector({-1, 0, 1});
    list.addInt64Vector({std::numeric_limits<qint64>::max(), 0});
    ArgList inner;
    inner.addString("x");
    list.addArgList(inner);
    list.addByteArray(QByteArray("\0\xff", 2));
    list.addString(QString::fromUtf8("h\xc3\xa9llo"));
    list.addStringList({"a", "bc", QString()});
    list.addSize(QSize(-1, 3));

    ArgList p;
    ASSERT_TRUE(ArgList::fromByteArray(list.toByteArray(), &p));
    ASSERT_EQ(p.count(), 15);
    bool b;
    qint8 i8;
    qint16 i16;
    quint16 u16;
    qint32 i32;
    quint32 u32;
    qint64 i64;
    double d;
    QVector<qint16> v16 {7, 7, 7, 7};
    QVector<qint64> v64;
    ArgList nested;
    QByteArray ba;
    QString s;
    QStringList sl {"old"};
    QSize size;
    ASSERT_TRUE(p.getBool(0, &b) && p.getInt8(1, &i8) && p.getInt16(2, &i16) && p.getUInt16(3, &u16)
                && p.getInt32(4, &i32) && p.getUInt32(5, &u32) && p.getInt64(6, &i64)
                && p.getDouble(7, &d) && p.getInt16Vector(8, &v16) && p.getInt64Vector(9, &v64)
                && p.getArgList(10, &nested) && p.getByteArray(11, &ba) && p.getString(12, &s)
                && p.getStringList(13, &sl) && p.getSize(14, &size));
    EXPECT_TRUE(b);
    EXPECT_EQ(i8, -128);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(i32, std::numeric_limits<qint32>::min());
    EXPECT_EQ(u32, 4294967295u);
    EXPECT_EQ(i64, std::numeric_limits<qint64>::min());
    EXPECT_EQ(d, -0.25);
    EXPECT_EQ(v16, (QVector<qint16> {-1, 0, 1}));
    EXPECT_EQ(v64, (QVector<qint64> {std::numeric_limits<qint64>::max(), 0}));
    EXPECT_EQ(nested, inner);
    EXPECT_EQ(ba, QByteArray("\0\xff", 2));
    EXPECT_EQ(s, QString::fromUtf8("h\xc3\xa9llo"));
    EXPECT_EQ(sl, (QStringList {"a", "bc", ""}));
    EXPECT_EQ(size, QSize(-1, 3));
}

TEST(ArgListTest, NegativeStringCountReadsAsEmptyListAndClearsTheValue)
{
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(hex("1bffffffff"), &list));
    QStringList value {"earlier"};
    EXPECT_TRUE(list.getStringList(0, &value));
    EXPECT_TRUE(value.isEmpty());
}

TEST(ArgListTest, RemoveAtKeepsOtherItemsBytesAndMovesOffsets)
{
    ArgList list;
    list.addInt8(1);
    list.addString("middle");
    list.addInt32(3);
    ASSERT_TRUE(list.removeAt(1));
    EXPECT_EQ(list.toByteArray(), hex("02010603000000"));
    qint32 third = 0;
    EXPECT_TRUE(list.getInt32(1, &third));
    EXPECT_EQ(third, 3);
    EXPECT_FALSE(list.removeAt(2));
    EXPECT_FALSE(list.removeAt(-1));
    EXPECT_TRUE(list.removeLast());
    EXPECT_TRUE(list.removeLast());
    EXPECT_FALSE(list.removeLast());
    EXPECT_TRUE(list.toByteArray().isEmpty());
}

TEST(ArgListTest, DeeplyNestedHostileInputNeitherRecursesNorFails)
{
    // 200,000 levels of nested lists, each holding only the next one.
    const int depth = 200000;
    QByteArray bytes;
    bytes.reserve(depth * 5);
    for (int level = 0; level < depth; ++level) {
        const qint32 length = (depth - 1 - level) * 5;
        bytes.append(char(22));
        bytes.append(reinterpret_cast<const char *>(&length), 4);
    }
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &list));
    EXPECT_EQ(list.count(), 1);
    // Its debug text, which is what a decoder logs for such bytes, is made
    // without recursion too.
    const QString text = list.toString();
    EXPECT_EQ(text, QString("ArgList[").repeated(depth + 1) + QString("]").repeated(depth + 1));
    // A single bad byte at the bottom makes the whole parse fail.
    bytes.append(char(0));
    EXPECT_FALSE(ArgList::fromByteArray(bytes, &list));
}

TEST(ArgListTest, DebugTextOfNestedListsBetweenOtherItems)
{
    ArgList innermost;
    ArgList inner;
    inner.addString("x");
    inner.addArgList(innermost);
    inner.addInt16Vector({1, 2, 3, 4, 5, 6, 7, 8});
    ArgList list;
    list.addInt8(1);
    list.addArgList(inner);
    list.addBool(true);
    list.addArgList(innermost);
    EXPECT_EQ(list.toString(),
              "ArgList[Int8:1, ArgList[String[x], ArgList[], "
              "Int16Vector(8)[1, 2, 3 .. 6, 7, 8]], Bool:true, ArgList[]]");
    // Secret indexes count the outer items only; a hidden nested list shows
    // its payload size, and the items after it are shown as usual.
    EXPECT_EQ(list.toString({1, 2}).toStdString(),
              "ArgList[Int8:1, ArgList[hidden:36], Bool[hidden:1], ArgList[]]");
}

TEST(ArgListTest, DebugTextOfEveryItemType)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *text;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "ArgList[]"},
        {"bool false", hex("0100"), "ArgList[Bool:false]"},
        {"bool nonzero", hex("0102"), "ArgList[Bool:true]"},
        {"int32 negative", hex("06fbffffff"), "ArgList[Int32:-5]"},
        {"uint16", hex("05ffff"), "ArgList[UInt16:65535]"},
        {"uint64", hex("09ffffffffffffffff"), "ArgList[UInt64:18446744073709551615]"},
        {"double large", hex("0b0000000087d63241"), "ArgList[Double:1.23457e+06]"},
        {"double half", hex("0b000000000000e03f"), "ArgList[Double:0.5]"},
        {"float", hex("0a0000003f"), "ArgList[Float:0.5]"},
        {"byte array", hex("180200000068ff"), "ArgList[ByteArray(2)[104, -1]]"},
        {"empty byte array", hex("1800000000"), "ArgList[ByteArray(0)[]]"},
        {"string with separators", hex("1a040000002c205d5d"), "ArgList[String[, ]]]]"},
        {"string list", hex("1b0200000001000000610100000062"), "ArgList[StringList[a, b]]"},
        {"point", hex("1c0300000004000000"), "ArgList[Point[3, 4]]"},
        {"size", hex("1e80020000e0010000"), "ArgList[Size[640, 480]]"},
        {"rect", hex("2201000000020000001e00000028000000"), "ArgList[Rect[1, 2, 30x40]]"},
        {"nested", hex("020116060000001a0100000078"), "ArgList[Int8:1, ArgList[String[x]]]"},
        {"int32 vector of 8",
         hex("100800000001000000020000000300000004000000050000000600000007000000"
             "08000000"),
         "ArgList[Int32Vector(8)[1, 2, 3 .. 6, 7, 8]]"},
        {"uint8 vector of 7", hex("0d0700000001020304050607"),
         "ArgList[UInt8Vector(7)[1, 2, 3, 4, 5, 6, 7]]"},
        {"empty int16 vector", hex("0e00000000"), "ArgList[Int16Vector(0)[]]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList list;
        ASSERT_TRUE(ArgList::fromByteArray(c.bytes, &list));
        EXPECT_EQ(list.toString().toStdString(), std::string(c.text));
    }
}

TEST(ArgListTest, DebugTextExampleAndSecretItems)
{
    ArgList list;
    list.addInt32(7);
    list.addString("ab");
    list.addInt64Vector({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(list.toString(), "ArgList[Int32:7, String[ab], Int64Vector(10)[0, 1, 2 .. 7, 8, 9]]");

    ArgList login;
    login.addString("alice");
    login.addString("secret-password");
    const QString text = login.toString({1});
    EXPECT_FALSE(text.contains("secret-password"));
    EXPECT_EQ(text, "ArgList[String[alice], String[hidden:19]]");
}

TEST(ArgListTest, ValueTypeNamesAndFromInt)
{
    EXPECT_EQ(ArgList::ValueType(ArgList::ValueType::RectF).name(), "RectF");
    EXPECT_EQ(ArgList::ValueType(ArgList::ValueType::Invalid).name(), "Invalid");
    EXPECT_EQ(ArgList::ValueType::fromInt(36), ArgList::ValueType::Invalid);
    EXPECT_EQ(ArgList::ValueType::fromInt(-1), ArgList::ValueType::Invalid);
    EXPECT_EQ(ArgList::ValueType::fromInt(22), ArgList::ValueType::ArgList);
}

} // namespace
