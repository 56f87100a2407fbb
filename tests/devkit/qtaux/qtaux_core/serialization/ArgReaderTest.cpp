#include <gtest/gtest.h>

#include "serialization/ArgReader.h"

namespace {

TEST(ArgReaderTest, ReadsFieldsInOrder)
{
    ArgList list;
    list.addBool(true);
    list.addInt8(-1);
    list.addInt16(-2);
    list.addUInt16(3);
    list.addInt32(-4);
    list.addUInt32(5);
    list.addInt64(-6);
    list.addInt16Vector({7});
    list.addInt64Vector({8, 9});
    list.addByteArray("ba");
    list.addString("s");
    list.addSize(QSize(1, 2));

    ArgReader reader(list.toByteArray());
    EXPECT_FALSE(reader.hasError());
    EXPECT_TRUE(reader.hasNext());
    EXPECT_TRUE(reader.readBool());
    EXPECT_EQ(reader.readInt8(), -1);
    EXPECT_EQ(reader.readInt16(), -2);
    EXPECT_EQ(reader.readUInt16(), 3);
    EXPECT_EQ(reader.readInt32(), -4);
    EXPECT_EQ(reader.readUInt32(), 5u);
    EXPECT_EQ(reader.readInt64(), -6);
    EXPECT_EQ(reader.readInt16Vector(), QVector<qint16> {7});
    EXPECT_EQ(reader.readInt64Vector(), (QVector<qint64> {8, 9}));
    EXPECT_EQ(reader.readByteArray(), "ba");
    EXPECT_EQ(reader.readString(), "s");
    EXPECT_EQ(reader.readSize(), QSize(1, 2));
    EXPECT_FALSE(reader.hasNext());
    EXPECT_FALSE(reader.hasError());
}

TEST(ArgReaderTest, FirstFailureSticksAndLaterReadsGiveDefaults)
{
    ArgList list;
    list.addInt32(1);
    list.addInt32(2);
    list.addInt32(3);
    ArgReader reader(list);
    reader.readInt32();
    reader.readInt32();
    EXPECT_EQ(reader.readInt64(), 0); // an Int32 item is not widened
    EXPECT_EQ(reader.errorText(), "Cannot read qint64 by index 2");
    EXPECT_EQ(reader.readInt32(), 0); // would have matched, but the error sticks
    EXPECT_EQ(reader.readSize(), QSize(-1, -1));
    EXPECT_EQ(reader.errorText(), "Cannot read qint64 by index 2");
    EXPECT_FALSE(reader.hasNext());
    EXPECT_EQ(reader.toString(),
              "ArgReader[m_args=ArgList[Int32:1, Int32:2, Int32:3]nullptr, m_nextIndex=2, "
              "m_errorText=Cannot read qint64 by index 2]");
}

TEST(ArgReaderTest, DebugTextShowsItsOwnListOnce)
{
    ArgList list;
    list.addInt32(1);
    ArgReader owning(list.toByteArray());
    EXPECT_EQ(owning.toString(),
              "ArgReader[m_args=ArgList[Int32:1](owned), m_nextIndex=0, m_errorText=]");

    // The list's text has its budget, and stands only once.
    QByteArray bools;
    for (int i = 0; i < 100000; ++i) {
        bools.append("\x01\x00", 2);
    }
    ArgReader large(bools);
    large.readInt32();
    const QString text = large.toString();
    EXPECT_EQ(text.count(QStringLiteral("ArgList[")), 1);
    EXPECT_LT(text.size(), 4096 + 200);
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        " bytes left out](owned), m_nextIndex=0, m_errorText=Cannot read qint32 by index 0]")));
}

TEST(ArgReaderTest, InvalidBytesAndEmptyLists)
{
    ArgReader bad(QByteArray::fromHex("0607"));
    EXPECT_TRUE(bad.hasError());
    EXPECT_FALSE(bad.hasNext());
    EXPECT_EQ(bad.errorText(), "Cannot create ArgList from QByteArray");
    EXPECT_EQ(bad.readString(), QString());
    EXPECT_EQ(bad.errorText(), "Cannot create ArgList from QByteArray");

    ArgList empty;
    ArgReader reader(empty);
    EXPECT_FALSE(reader.hasNext());
    EXPECT_EQ(reader.readBool(), false);
    EXPECT_EQ(reader.errorText(), "Cannot read bool by index 0");
}

TEST(ArgReaderTest, ErrorTextNamesEveryType)
{
    struct Case
    {
        const char *typeName;
        void (*read)(ArgReader &);
    };
    const Case cases[] = {
        {"bool", [](ArgReader &r) { r.readBool(); }},
        {"qint8", [](ArgReader &r) { r.readInt8(); }},
        {"qint16", [](ArgReader &r) { r.readInt16(); }},
        {"quint16", [](ArgReader &r) { r.readUInt16(); }},
        {"qint32", [](ArgReader &r) { r.readInt32(); }},
        {"quint32", [](ArgReader &r) { r.readUInt32(); }},
        {"qint64", [](ArgReader &r) { r.readInt64(); }},
        {"QVector<qint16>", [](ArgReader &r) { r.readInt16Vector(); }},
        {"QVector<qint64>", [](ArgReader &r) { r.readInt64Vector(); }},
        {"QByteArray", [](ArgReader &r) { r.readByteArray(); }},
        {"QString", [](ArgReader &r) { r.readString(); }},
        {"QSize", [](ArgReader &r) { r.readSize(); }},
    };
    ArgList list;
    list.addDouble(1.0); // no typed read takes a Double
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typeName);
        ArgReader reader(list);
        c.read(reader);
        EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read %1 by index 0").arg(c.typeName));
    }
}

} // namespace
