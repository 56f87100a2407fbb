/*
 * Checks a list of typed items that is kept in its byte form: each item is a tag byte followed by
 * its payload, and numbers are little-endian. Add operations append such bytes, fromByteArray()
 * checks foreign bytes and finds the items, and get operations read one item by index and tag.
 * Further tests cover the debug text with its size budget and its hidden items. The last ones
 * watch memory through AllocationRecorder and the allocator's own figures: when bytes are shared,
 * copied or released, and how a list grows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AllocationStats.h"
#include "serialization/ArgList.h"

namespace {

using allocation_stats::AllocationRecorder;

// QByteArray::fromHex skips characters that are not hex digits, so a typing error in a test string
// shortens the bytes instead of failing.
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
    // Items of variable size carry a 32-bit number after the tag. For byte arrays, strings and
    // nested lists it is a length in bytes, for vectors and string lists a number of entries: {1,
    // -1} as an Int16 vector is 0e, then 02000000, then four payload bytes. The é takes two bytes
    // in UTF-8, so its length is 2, not 1.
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
        // Compared as hex text so that a failure prints readable bytes.
        EXPECT_EQ(list.toByteArray().toHex(), c.bytes.toHex());
        EXPECT_EQ(list.count(), 1);
        ArgList parsed;
        // The expected bytes are parsed, not the list's own, so that reader and writer are each
        // held to the table.
        ASSERT_TRUE(ArgList::fromByteArray(c.bytes, &parsed));
        EXPECT_EQ(parsed.count(), 1);
    }
}

TEST(ArgListTest, TwoItemExampleParsesWithOffsets)
{
    ArgList list;
    list.addInt32(7);
    list.addString("ab");
    // The Int32 item takes 1 + 4 bytes, so the string's tag 1a stands at offset 5.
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
    // The items must fill the input exactly, with no byte missing or left over. The backward cases
    // land precisely on an earlier item: a byte array of length -5 ends at 1 + 4 - 5 = 0, its own
    // start, and the Int64 vector at offset 3 with count -1 ends at 3 + 5 - 8 = 0. In the string
    // list, 5 bytes of header and 4 of entry length are undone by -9. The huge count times 8 no
    // longer fits 32 bits. Only a string list takes a negative count, as an empty list.
    const Case cases[] = {
        {"empty", QByteArray(), true},
        {"truncated int32", hex("06070000"), false},
        {"string past the end", hex("1a05000000616263"), false},
        {"trailing byte", hex("010100"), false},
        {"length field cut", hex("180200"), false},
        {"negative byte length", hex("18ffffffff"), false},
        {"negative vector count", hex("0effffffff"), false},
        // Lengths and counts that point backwards: without their checks the
        // walk would step back onto earlier bytes and never end.
        {"byte array of length -5", hex("18fbffffff"), false},
        {"int64 vector of count -1 after an item", hex("04000012ffffffff"), false},
        {"string of length -9 in a string list", hex("1b01000000f7ffffff"), false},
        {"nested byte array of length -5", hex("160500000018fbffffff"), false},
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
    // The tags between 1 and 34 that are missing here have a payload form the parser knows. Tag 35
    // is refused although ValueType has a name for it.
    QList<int> rejected = {0, 23, 25, 29, 31, 32, 33, 35};
    for (int t = 36; t < 256; ++t) {
        rejected.append(t);
    }
    for (int tag : rejected) {
        SCOPED_TRACE(tag);
        ArgList list;
        QByteArray single(1, char(tag));
        // With sixteen bytes behind the tag, the refusal cannot rest merely on the input ending
        // too early.
        single.append(QByteArray(16, '\0'));
        EXPECT_FALSE(ArgList::fromByteArray(QByteArray(1, char(tag)), &list));
        EXPECT_FALSE(ArgList::fromByteArray(single, &list));
        // A nested list of length 1 that holds nothing but the tag, so the check has to reach
        // inside the payload as well.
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
    // An Int32 tag with one of its four payload bytes. The target may be written only once the
    // whole input has passed, so the Int8 item from before must survive.
    EXPECT_FALSE(ArgList::fromByteArray(hex("0607"), &list));
    EXPECT_EQ(list.toByteArray(), before);
    EXPECT_EQ(list.count(), 1);
}

TEST(ArgListTest, GetOperationsCheckIndexAndTagWithoutConversion)
{
    ArgList list;
    list.addInt16(5);
    // The last two items are appended as raw bytes, since addBool() writes only 0 or 1. The list
    // then holds Int16 at index 0, UInt8 at 1 and Bool at 2.
    QByteArray bytes = list.toByteArray();
    bytes.append(hex("03ff0102")); // UInt8 item, then a Bool whose byte is 2
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &list));

    qint32 i32 = 42;
    // An Int16 would fit into the qint32, but the tag has to match exactly. A wrong tag, a
    // negative index and an index equal to the count are refused alike, and the target keeps its
    // 42.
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
    // Written as a subtraction because 2147483648 by itself does not fit an int.
    list.addInt32(-2147483647 - 1);
    list.addUInt32(4294967295u);
    list.addInt64(std::numeric_limits<qint64>::min());
    list.addDouble(-0.25);
    list.addInt16Vector({-1, 0, 1});
    list.addInt64Vector({std::numeric_limits<qint64>::max(), 0});
    ArgList inner;
    inner.addString("x");
    list.addArgList(inner);
    // The size is given because the text begins with a NUL, at which a plain C string would end.
    list.addByteArray(QByteArray("\0\xff", 2));
    list.addString(QString::fromUtf8("h\xc3\xa9llo"));
    // The null string has no form of its own in the bytes: it is written with length 0 and comes
    // back as an empty string.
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
    // Filled with more entries than the stored vector has, to show that a get replaces the old
    // content and neither appends to it nor keeps its tail. The string list below starts with an
    // old entry for the same reason.
    QVector<qint16> v16 {7, 7, 7, 7};
    QVector<qint64> v64;
    ArgList nested;
    QByteArray ba;
    QString s;
    QStringList sl {"old"};
    QSize size;
    // The assertion ends the test if one get fails, so the variables left uninitialised above are
    // never compared unset.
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
    // The count ffffffff is -1. The earlier entry must go, so that a caller cannot take old
    // content for the item's value.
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
    // The three items take 2, 11 and 5 bytes. Removing the middle one moves the Int32 from offset
    // 13 to offset 2, and index 2 then no longer exists.
    ASSERT_TRUE(list.removeAt(1));
    EXPECT_EQ(list.toByteArray(), hex("02010603000000"));
    qint32 third = 0;
    EXPECT_TRUE(list.getInt32(1, &third));
    EXPECT_EQ(third, 3);
    EXPECT_FALSE(list.removeAt(2));
    EXPECT_FALSE(list.removeAt(-1));
    // The last item's position moved down with it: removing it leaves exactly
    // the first item, not stale bytes behind it.
    EXPECT_TRUE(list.removeLast());
    EXPECT_EQ(list.toByteArray(), hex("0201"));
    EXPECT_EQ(list.count(), 1);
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
        // Bytes after this level's own header: 999,995 for the outermost list and 0 for the
        // innermost. A parser that called itself for each level would run out of stack.
        const qint32 length = (depth - 1 - level) * 5;
        bytes.append(char(22));
        bytes.append(reinterpret_cast<const char *>(&length), 4);
    }
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &list));
    EXPECT_EQ(list.count(), 1);
    // Its debug text, which is what a decoder logs for such bytes, is made
    // without recursion too, and stops at its budget: 512 levels of
    // "ArgList[" fill the 4,096 characters.
    const QString text = list.toString();
    // One "ArgList[" belongs to the list itself and stands outside the budget; 512 more at 8
    // characters each use up the 4,096. The other 200,000 - 512 = 199,488 levels are counted as
    // left out, with 5 bytes each.
    EXPECT_EQ(text,
              QString("ArgList[").repeated(513)
                  + QString("... 199488 items and 997440 bytes left out")
                  + QString("]").repeated(513));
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
    // The rows hold raw bytes, so types and values that the add operations do not write can be
    // shown too, such as a Bool byte of 2, which reads as true. Bytes print as signed numbers, ff
    // as -1, and floating-point numbers with six significant digits. Strings are not escaped, so a
    // bracket inside one looks like a closing bracket. Vectors are printed whole up to 7 entries;
    // from 8 on only the first three and the last three appear.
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
    // The password has 15 bytes and its length field 4, hence 19. The tag is still shown, so a
    // reader of the text can tell what kind of item is hidden.
    EXPECT_EQ(text, "ArgList[String[alice], String[hidden:19]]");
}

TEST(ArgListTest, ValueTypeNamesAndFromInt)
{
    EXPECT_EQ(ArgList::ValueType(ArgList::ValueType::RectF).name(), "RectF");
    EXPECT_EQ(ArgList::ValueType(ArgList::ValueType::Invalid).name(), "Invalid");
    // Numbers outside 1 to 35 become Invalid instead of an enum value without a name. A named
    // number may still be refused by the parser, as 35 is.
    EXPECT_EQ(ArgList::ValueType::fromInt(36), ArgList::ValueType::Invalid);
    EXPECT_EQ(ArgList::ValueType::fromInt(-1), ArgList::ValueType::Invalid);
    EXPECT_EQ(ArgList::ValueType::fromInt(22), ArgList::ValueType::ArgList);
    EXPECT_EQ(ArgList::ValueType::fromInt(0), ArgList::ValueType::Invalid);
    EXPECT_EQ(ArgList::ValueType::fromInt(1), ArgList::ValueType::Bool);
    EXPECT_EQ(ArgList::ValueType::fromInt(35), ArgList::ValueType::RectF);
}

// 8 MiB of Bool items, as a peer may send them in one frame.
ArgList manyBools()
{
    QByteArray bytes;
    bytes.reserve(8 << 20);
    for (int i = 0; i < (4 << 20); ++i) {
        bytes.append("\x01\x01", 2);
    }
    ArgList list;
    // An ASSERT cannot be used here, as it returns without a value and this function has to return
    // a list.
    EXPECT_TRUE(ArgList::fromByteArray(bytes, &list));
    return list;
}

TEST(ArgListTest, DebugTextStopsAtItsBudgetWithoutBuildingTheWholeText)
{
    const ArgList list = manyBools();
    // Started after the list is built, so that its 8 MiB do not count, and stopped before the
    // expected text is put together.
    AllocationRecorder recorder;
    const QString text = list.toString();
    recorder.stop();
    // "Bool:true" and then ", Bool:true" while the items' text stays within
    // 4,096 characters: 9 + 371 * 11 = 4,090, so 372 items are shown.
    const QString expected = QStringLiteral("ArgList[Bool:true")
        + QStringLiteral(", Bool:true").repeated(371)
        + QStringLiteral(", ... 4193932 items and 8387864 bytes left out]");
    EXPECT_EQ(text, expected);
    if (AllocationRecorder::available()) {
        // Nothing near the size of the whole text is ever allocated.
        EXPECT_LT(recorder.largest(), size_t(64 << 10));
        // The full text would have about 46 million characters of two bytes each, so even building
        // it in small pieces would break this limit.
        EXPECT_LT(recorder.total(), size_t(1 << 20));
    }
}

TEST(ArgListTest, DebugTextBudgetCutsLongItemsAndDeepNesting)
{
    const QString fill = QString(10000, QLatin1Char('a'));
    ArgList longString;
    longString.addString(fill);
    // A long string shows its beginning and its length, and the items after
    // it still show.
    longString.addInt8(3);
    EXPECT_EQ(longString.toString(),
              QStringLiteral("ArgList[String[") + fill.left(ArgList::kDebugStringLength)
                  + QStringLiteral("... (10000 bytes)], Int8:3]"));
    longString.removeLast();
    // The cut never splits a character: 255 ASCII bytes, then two-byte ones.
    ArgList accented;
    // Byte 256 would be the first half of an é, so the cut moves back to 255. The length shown is
    // that of the whole string in bytes: 255 + 10 * 2 = 275.
    accented.addString(QString(255, QLatin1Char('b')) + QString(10, QChar(0xe9)));
    accented.addStringList({QStringLiteral("short"), QString(300, QLatin1Char('c'))});
    EXPECT_EQ(accented.toString(),
              QStringLiteral("ArgList[String[") + QString(255, QLatin1Char('b'))
                  + QStringLiteral("... (275 bytes)], StringList[short, ")
                  + QString(256, QLatin1Char('c')) + QStringLiteral("... (300 bytes)]]"));
    // A secret item shows nothing of itself however long it is.
    EXPECT_EQ(longString.toString({0}), QStringLiteral("ArgList[String[hidden:10004]]"));

    ArgList strings;
    strings.addInt8(1);
    // One item can use up the budget by itself. Its 3,000 entries take 4 + 3 bytes each and its
    // header 5, which makes 21,005. An item shown only in part counts as left out with all its
    // bytes.
    strings.addStringList(QStringList(3000, QStringLiteral("abc")));
    const QString stringsText = strings.toString();
    EXPECT_TRUE(stringsText.startsWith(QStringLiteral("ArgList[Int8:1, StringList[abc, abc")));
    EXPECT_TRUE(stringsText.endsWith(QStringLiteral(" ... 1 items and 21005 bytes left out]")))
        << stringsText.right(80).toStdString();
    // The leading "ArgList[" has 8 characters and is not part of the budget, which is used here
    // down to its last character.
    EXPECT_EQ(stringsText.size(),
              8 + 4096 + QStringLiteral(" ... 1 items and 21005 bytes left out]").size());

    // A long vector never was long in the text; a million of them are cut.
    ArgList vectors;
    for (int i = 0; i < 1000; ++i) {
        vectors.addInt64Vector(QVector<qint64>(1000, i));
    }
    const QString vectorsText = vectors.toString();
    EXPECT_TRUE(vectorsText.startsWith(
        QStringLiteral("ArgList[Int64Vector(1000)[0, 0, 0 .. 0, 0, 0], Int64Vector(1000)[1, 1")));
    // The 60 characters leave room for the closing note about what was left out, whose length
    // depends on its numbers.
    EXPECT_LE(vectorsText.size(), 8 + 4096 + 60);

    // 1,000 levels of nesting below an Int8 and a Bool at the bottom: "Int8:1",
    // ", " and then "ArgList[" per level: 6 + 2 + 511 * 8 = 4,096 shows 511
    // levels; the other 489 levels and the Bool are left out, with their
    // 489 * 5 + 2 bytes, and every level shown is closed.
    const int depth = 1000;
    QByteArray bytes = hex("0201");
    for (int level = 0; level < depth; ++level) {
        // The 2 is the Bool at the very end, which lies inside every level. The outermost length
        // is 999 * 5 + 2 = 4,997 and the innermost is 2.
        const qint32 length = (depth - 1 - level) * 5 + 2;
        bytes.append(char(22));
        bytes.append(reinterpret_cast<const char *>(&length), 4);
    }
    bytes.append(hex("0101"));
    ArgList nested;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &nested));
    // The 489 levels and the Bool make 490 items. The list itself and the 511 levels shown need
    // 512 closing brackets.
    EXPECT_EQ(nested.toString(),
              QStringLiteral("ArgList[Int8:1, ") + QStringLiteral("ArgList[").repeated(511)
                  + QStringLiteral("... 490 items and 2447 bytes left out")
                  + QStringLiteral("]").repeated(512));
}

TEST(ArgListTest, NestedListsAreHandedOutWithoutCopyingTheirBytes)
{
    // 2,000 levels, each holding a 4 KiB byte array and then the next level;
    // the innermost holds a Bool. About 8 MiB in all, written front to back.
    const int depth = 2000;
    const QByteArray padding(4096, 'p');
    // The lengths are worked out from the inside to the outside, because each includes all deeper
    // levels, while the bytes are written from the outside in. A level adds 5 + 4,096 + 5 = 4,106
    // bytes to the one below it.
    QList<qint32> levelSizes(depth + 1);
    levelSizes[depth] = 2;
    for (int level = depth - 1; level >= 0; --level) {
        levelSizes[level] = 5 + padding.size() + 5 + levelSizes[level + 1];
    }
    QByteArray bytes;
    bytes.reserve(levelSizes[0]);
    for (int level = 0; level < depth; ++level) {
        const qint32 paddingSize = padding.size();
        bytes.append(char(24));
        bytes.append(reinterpret_cast<const char *>(&paddingSize), 4);
        bytes.append(padding);
        bytes.append(char(22));
        bytes.append(reinterpret_cast<const char *>(&levelSizes[level + 1]), 4);
    }
    bytes.append(hex("0101"));
    // If the sum were off by a byte, the parse would fail for a reason this test is not about.
    ASSERT_EQ(bytes.size(), levelSizes[0]);

    ArgList current;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &current));
    AllocationRecorder recorder;
    for (int level = 0; level < depth; ++level) {
        ArgList next;
        // Index 0 is the padding and index 1 the next level. Only the last step reaches a list of
        // a single item, the Bool.
        ASSERT_TRUE(current.getArgList(1, &next)) << level;
        ASSERT_EQ(next.count(), level + 1 < depth ? 2 : 1);
        // The enclosing list is let go here, so the nested one has to keep the bytes it reads from
        // alive by itself.
        current = next;
    }
    recorder.stop();
    bool value = false;
    EXPECT_TRUE(current.getBool(0, &value));
    EXPECT_TRUE(value);
    if (AllocationRecorder::available()) {
        // Copying each level would allocate the sum of all levels, about
        // 8 GiB; shared levels cost their item positions only, and the few
        // copies made to let go of a much larger buffer halve each time.
        EXPECT_LT(recorder.total(), size_t(3 * levelSizes[0]));
    }
}

// A prefix (a frame's type code) put in front of a list's bytes once the
// list is gone: the bytes of a list that grew for a large item have room in
// front, so the prefix goes there without another copy of the items.
TEST(ArgListTest, LargeListsKeepRoomInFrontOfTheirBytes)
{
    const QByteArray prefix = hex("0b00");
    struct Case
    {
        const char *name;
        std::function<void(ArgList &)> add;
        bool inPlace;
    };
    const Case cases[] = {
        {"one large byte array", [](ArgList &l) { l.addByteArray(QByteArray(1 << 20, 'L')); },
         true},
        {"small items around a large one",
         [](ArgList &l) {
             l.addInt32(7);
             l.addString(QString(8000, QLatin1Char('s')));
             l.addBool(true);
             l.addByteArray(QByteArray(100, 'b'));
         },
         true},
        {"two large items",
         [](ArgList &l) {
             l.addByteArray(QByteArray(5000, 'a'));
             l.addByteArray(QByteArray(70000, 'b'));
         },
         true},
        {"large nested list",
         [](ArgList &l) {
             ArgList inner;
             inner.addByteArray(QByteArray(9000, 'n'));
             l.addInt64(1);
             l.addArgList(inner);
         },
         true},
        {"small items only", [](ArgList &l) { l.addInt32(7); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList expected;
        c.add(expected);
        QByteArray bytes;
        {
            // The list has to be gone before the prefix is added. While it lives it shares the
            // bytes, and prepending would first copy them to another buffer.
            ArgList list;
            c.add(list);
            bytes = list.toByteArray();
        }
        // Remembered to tell later whether the items moved. Only the address is used after the
        // prepend, as the buffer may have been replaced by then.
        const char *items = bytes.constData();
        bytes.prepend(prefix);
        EXPECT_EQ(bytes, prefix + expected.toByteArray());
        // An unchanged address proves that the prefix went into free room in front. For small
        // lists nothing is claimed either way; only their bytes are compared.
        if (c.inPlace) {
            EXPECT_EQ(bytes.constData() + prefix.size(), items);
        }
        ArgList parsed;
        EXPECT_TRUE(ArgList::fromByteArray(bytes.mid(prefix.size()), &parsed));
        EXPECT_EQ(parsed, expected);
    }
}

TEST(ArgListTest, ManyLargeItemsAfterALargeFirstOneAllocateLinearly)
{
    // 400 items of 20,000 bytes, about 8 MB: growing by exactly one item at a
    // time would allocate (and copy) about 400 times that in all.
    const QByteArray item(20000, 'i');
    ArgList list;
    AllocationRecorder recorder;
    for (int i = 0; i < 400; ++i) {
        list.addByteArray(item);
    }
    recorder.stop();
    // Read after the recorder has stopped, so the limit below covers the adds alone.
    const qsizetype size = list.toByteArray().size();
    EXPECT_EQ(size, 400 * (5 + item.size()));
    QByteArray value;
    ASSERT_TRUE(list.getByteArray(399, &value));
    EXPECT_EQ(value, item);
    if (AllocationRecorder::available()) {
        // The limit is about 40 MB. Capacity that grows by a constant factor keeps the sum of all
        // allocations within a small multiple of the final size, however many items are added.
        EXPECT_LT(recorder.total(), size_t(5 * size));
    }
}

TEST(ArgListTest, BytesStillSharedTakeAPrefixWithoutChangingTheList)
{
    ArgList list;
    list.addByteArray(QByteArray(1 << 16, 'S'));
    // Built from pointer and length to get a true copy. A plain assignment would share the list's
    // buffer and would change along with it if the prepend wrote there.
    const QByteArray before(list.toByteArray().constData(), list.toByteArray().size());
    QByteArray bytes = list.toByteArray();
    // The buffer belongs to the list as well, so the prepend has to move to one of its own.
    // Writing into free room in front would be wrong if it shifted what the list sees as its
    // start.
    bytes.prepend("\x01\x02", 2);
    EXPECT_EQ(bytes, QByteArray("\x01\x02", 2) + before);
    EXPECT_EQ(list.toByteArray(), before);
    QByteArray value;
    ASSERT_TRUE(list.getByteArray(0, &value));
    EXPECT_EQ(value, QByteArray(1 << 16, 'S'));
}

TEST(ArgListTest, NestedListsKeepTheirBytesAndValueSemantics)
{
    ArgList inner;
    inner.addString(QStringLiteral("inner"));
    inner.addByteArray(QByteArray(100000, 'i'));
    ArgList outer;
    outer.addInt8(7);
    outer.addArgList(inner);
    const QByteArray outerBytes = outer.toByteArray();

    // Bytes of their own, held by nothing but the parsed list.
    ArgList parsed;
    // The explicit copy keeps outerBytes from holding the same buffer alive, which would hide a
    // nested list that reads from released memory.
    ASSERT_TRUE(
        ArgList::fromByteArray(QByteArray(outerBytes.constData(), outerBytes.size()), &parsed));
    // On the heap so that reset() can end its life before its bytes are compared.
    auto nested = std::make_unique<ArgList>();
    ASSERT_TRUE(parsed.getArgList(1, nested.get()));
    EXPECT_EQ(nested->toByteArray(), inner.toByteArray());
    EXPECT_EQ(*nested, inner);
    EXPECT_EQ(nested->toString(), inner.toString());

    // The parent may go first; the nested list still reads its items.
    parsed = ArgList();
    QString text;
    EXPECT_TRUE(nested->getString(0, &text));
    EXPECT_EQ(text, QStringLiteral("inner"));
    // Its byte form outlives it too.
    const QByteArray nestedBytes = nested->toByteArray();
    nested.reset();
    EXPECT_EQ(nestedBytes, inner.toByteArray());

    // Changing the nested list changes nothing in the bytes it came from, and
    // a list may be replaced by its own nested list.
    ArgList again;
    ASSERT_TRUE(ArgList::fromByteArray(outerBytes, &again));
    ArgList changed;
    ASSERT_TRUE(again.getArgList(1, &changed));
    changed.addBool(true);
    EXPECT_TRUE(changed.removeAt(0));
    EXPECT_EQ(again.toByteArray(), outerBytes);
    EXPECT_EQ(changed.count(), 2);
    // The removed string item took 1 + 4 + 5 = 10 bytes, so what remains is the inner list from
    // offset 10 and the appended Bool.
    EXPECT_EQ(changed.toByteArray(), inner.toByteArray().mid(10) + hex("0101"));
    // Source and target are the same object: the nested bytes have to be secured before the list's
    // old content is dropped.
    ASSERT_TRUE(again.getArgList(1, &again));
    EXPECT_EQ(again, inner);
    // A list added to itself holds its former bytes once more.
    again.addArgList(again);
    ArgList self;
    ASSERT_TRUE(again.getArgList(2, &self));
    EXPECT_EQ(self, inner);
}

TEST(ArgListTest, SmallNestedListDoesNotHoldItsLargeParentAlive)
{
    // The figure covers the whole process, so only the difference to this starting point says
    // anything.
    const qint64 before = allocation_stats::currentAllocatedBytes();
    auto parent = std::make_unique<ArgList>();
    parent->addByteArray(QByteArray(8 << 20, 'x'));
    ArgList small;
    small.addInt32(5);
    parent->addArgList(small);
    ArgList nested;
    // The nested list needs 5 bytes of a buffer of more than 8 MiB. Sharing it, as the deep
    // nesting test expects for lists close to their parent's size, would keep all of it in memory
    // for one Int32.
    ASSERT_TRUE(parent->getArgList(1, &nested));
    parent.reset();
    // The 8 MiB went with the parent: the nested list has bytes of its own.
    EXPECT_LT(allocation_stats::currentAllocatedBytes() - before, qint64(1 << 20));
    EXPECT_EQ(nested, small);
}

} // namespace
