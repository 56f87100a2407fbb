/*
 * Checks BER encoding and decoding against fixed hex strings and by reading back what was written.
 * BerWriter makes the bytes, BerReader cuts them into BerElement values, and the element's
 * accessors turn its content into a number, a flag or children. BerReader::frameElement is tested
 * beside the reader because it tells apart input that is cut short and input that can never become
 * valid. The tables name the failing row through SCOPED_TRACE, and the tests share no state.
 */
#include <BerElement.h>
#include <BerReader.h>
#include <BerWriter.h>

#include <gtest/gtest.h>

#include <limits>

// The top bit of the first content octet is the sign, so an extra octet appears just where that
// bit would read wrongly: 128 is 0080, since 80 alone is -128, and -129 is ff7f, since 7f alone is
// 127.
TEST(BerTest, IntegersUseTheShortestTwosComplementAndReadBack)
{
    struct Case
    {
        qint64 value;
        const char *hex;
    };
    const Case cases[] = {
        {0, "020100"},
        {127, "02017f"},
        {128, "02020080"},
        {256, "02020100"},
        {-1, "0201ff"},
        {-128, "020180"},
        {-129, "0202ff7f"},
        {std::numeric_limits<qint64>::max(), "02087fffffffffffffff"},
        {std::numeric_limits<qint64>::min(), "02088000000000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray bytes = BerWriter::integer(c.value);
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex));
        BerReader reader(bytes);
        BerElement element;
        ASSERT_TRUE(reader.readElement(&element));
        // The writer must have made one element and nothing behind it.
        EXPECT_TRUE(reader.atEnd());
        qint64 value = 0;
        ASSERT_TRUE(element.toInteger(&value));
        EXPECT_EQ(value, c.value);
    }
}

TEST(BerTest, LengthsSwitchToTheLongFormAtOneHundredTwentyEight)
{
    struct Case
    {
        int size;
        const char *header;
    };
    // Up to 127 the length is a single octet. From 128 on, the first octet is 0x80 plus the number
    // of length octets: 70000 is 0x011170, three octets, so the header is 04 83 01 11 70.
    const Case cases[] = {
        {0, "0400"},     {127, "047f"},     {128, "048180"},
        {255, "0481ff"}, {256, "04820100"}, {70000, "0483011170"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray content(c.size, 'x');
        const QByteArray bytes = BerWriter::octetString(content);
        const QByteArray header(c.header);
        // Two hex digits make one octet, so half the length of the text is the number of octets to
        // compare.
        EXPECT_EQ(bytes.left(header.size() / 2).toHex(), header);
        BerReader reader(bytes);
        BerElement element;
        ASSERT_TRUE(reader.readElement(&element));
        EXPECT_EQ(element.content(), content);
        qint64 size = 0;
        EXPECT_EQ(BerReader::frameElement(bytes, 1 << 20, &size), BerReader::Framing::Complete);
        EXPECT_EQ(size, bytes.size());
        // One octet less must count as input to wait for, not as an error. For size 0 this leaves
        // the identifier 04 alone, without its length.
        EXPECT_EQ(BerReader::frameElement(bytes.left(bytes.size() - 1), 1 << 20, &size),
                  BerReader::Framing::Incomplete);
    }
}

TEST(BerTest, ReaderRefusesMalformedAndTruncatedElements)
{
    struct Case
    {
        const char *name;
        const char *hex;
        BerReader::Framing framing;
    };
    // Incomplete means that more bytes could still finish the element; Invalid means that none
    // could. Five length octets are refused for their number, although they encode just 1, and
    // ffffffff is refused at once because it exceeds the limit of 1 << 20, instead of waiting for
    // content that long.
    const Case cases[] = {
        {"empty", "", BerReader::Framing::Incomplete},
        {"identifier only", "30", BerReader::Framing::Incomplete},
        {"indefinite length", "308000000000", BerReader::Framing::Invalid},
        {"five length octets", "30850000000001", BerReader::Framing::Invalid},
        {"long length cut", "3082", BerReader::Framing::Incomplete},
        {"whole", "300401020304", BerReader::Framing::Complete},
        {"content short", "3005010203", BerReader::Framing::Incomplete},
        {"high tag cut", "1f", BerReader::Framing::Incomplete},
        {"high tag leading zero", "1f8001", BerReader::Framing::Invalid},
        {"high tag too long", "1fffffffff7f00", BerReader::Framing::Invalid},
        {"beyond the size limit", "3484ffffffff", BerReader::Framing::Invalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        qint64 size = -1;
        EXPECT_EQ(BerReader::frameElement(bytes, 1 << 20, &size), c.framing);
        BerReader reader(bytes);
        BerElement element;
        // The reader answers with a bool alone, so cut and invalid input both have to come back as
        // false.
        EXPECT_EQ(reader.readElement(&element), c.framing == BerReader::Framing::Complete);
    }
}

TEST(BerTest, ConstructedElementsSplitIntoChildrenAndHighTagsAreRead)
{
    const QByteArray inner
        = BerWriter::integer(5) + BerWriter::octetString("ab") + BerWriter::boolean(true);
    // The appended element has a tag in the high form: 5f is application class, primitive, tag to
    // follow; 81 00 gives 1 * 128 + 0 = 128; 01 is the length and 05 the content.
    BerReader reader(BerWriter::sequence(inner) + QByteArray::fromHex("5f81000105"));
    BerElement sequence;
    ASSERT_TRUE(reader.readElement(&sequence));
    EXPECT_TRUE(sequence.is(BerElement::Universal, true, 16));
    QList<BerElement> children;
    ASSERT_TRUE(sequence.children(&children));
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children[1].content(), QByteArray("ab"));
    bool flag = false;
    EXPECT_TRUE(children[2].toBoolean(&flag));
    EXPECT_TRUE(flag);

    BerElement application;
    ASSERT_TRUE(reader.readElement(&application));
    EXPECT_TRUE(application.is(BerElement::Application, false, 128));
    EXPECT_EQ(application.content(), QByteArray::fromHex("05"));
    EXPECT_TRUE(reader.atEnd());

    // A primitive element has no children, and a constructed one whose
    // content is cut does not split.
    EXPECT_FALSE(children[0].children(&children));
    // The content announces an octet string of five octets but holds one, ab.
    const BerElement broken(BerElement::Universal, true, 16, QByteArray::fromHex("0405ab"));
    EXPECT_FALSE(broken.children(&children));
    qint64 value = 0;
    // Nine octets do not fit a qint64, and empty content encodes no number at all.
    EXPECT_FALSE(BerElement(BerElement::Universal, false, 2, QByteArray(9, 1)).toInteger(&value));
    EXPECT_FALSE(BerElement(BerElement::Universal, false, 2, QByteArray()).toInteger(&value));
}

TEST(BerTest, AReaderKeepsToItsRangeAndElementsOutliveTheBytesTheyCameFrom)
{
    const QByteArray first = BerWriter::sequence(BerWriter::octetString("abc"));
    const QByteArray second = BerWriter::octetString("de");
    const QByteArray data = first + second;
    struct Case
    {
        const char *name;
        qsizetype begin;
        qsizetype end;
        QList<QByteArray> contents; // of the elements read until the range ends
        bool readsToTheEnd;
    };
    // The first element takes 7 octets (30 05 04 03 and "abc") and the second 4, so the data ends
    // at 11. Dropping two header octets with mid(2) gives the content of the first. Ranges outside
    // the data or turned round count as empty: the reader is at its end before any read.
    const Case cases[] = {
        {"whole data", 0, data.size(), {first.mid(2), "de"}, true},
        {"first element only", 0, first.size(), {first.mid(2)}, true},
        {"second element only", first.size(), data.size(), {"de"}, true},
        {"range cutting the second element", first.size(), data.size() - 1, {}, false},
        {"range cutting the first element", 0, first.size() - 1, {}, false},
        {"begin past the data", data.size() + 5, data.size() + 9, {}, true},
        {"end before begin", 3, 1, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BerReader reader(data, c.begin, c.end);
        QList<QByteArray> contents;
        BerElement element;
        // A failed read leaves the loop with the reader short of its end, which is how the cut
        // ranges differ from the empty ones below.
        while (!reader.atEnd() && reader.readElement(&element)) {
            contents.append(element.content());
        }
        EXPECT_EQ(contents, c.contents);
        EXPECT_EQ(reader.atEnd(), c.readsToTheEnd);
    }

    // Children share the bytes they were read from; those may go first.
    BerElement sequence;
    {
        // The sum has a buffer of its own that goes out of scope before the children are split, so
        // the element has to keep the bytes alive by itself.
        const QByteArray temporary = first + second;
        BerReader reader(temporary);
        ASSERT_TRUE(reader.readElement(&sequence));
    }
    QList<BerElement> children;
    ASSERT_TRUE(sequence.children(&children));
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].content(), QByteArray("abc"));
    EXPECT_EQ(children[0].contentSize(), 3);
}
