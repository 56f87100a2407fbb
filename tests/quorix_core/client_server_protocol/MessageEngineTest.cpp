/*
 * Drives the message codec with small test-only message classes, so that wire layout, debug text,
 * refusals and log lines can be pinned without depending on real protocol messages. Most tests
 * start from MessageCodec::sample() or from a hand-built ArgList, pass the list to fromArgs, and
 * compare the resulting object with exact text or values. A refused list yields a null object plus
 * a "Wrong args" line, which LogCapture collects for as long as it is in scope. The expected
 * numbers follow from the sample values and from each field's position in its class, so adding or
 * moving a field shifts them.
 */
#include <gtest/gtest.h>

#include "MessageChecks.h"
#include "TestOnlyMessages.h"

using namespace protocol_test;
using client_server_protocol_impl::MessageCodec;

namespace {

// The decoder is passed in as a function. Here it is decodeWithFromArgs, while the registry tests
// hand over one that goes through NetworkMessage::createFromByteArray.
TEST(MessageEngineTest, GenericChecksOfEveryFieldKind)
{
    message_checks::checkClass<AllKindsTestEvent>(
        &message_checks::decodeWithFromArgs<AllKindsTestEvent>, false);
    message_checks::checkClass<OptionalTestRequest>(
        &message_checks::decodeWithFromArgs<OptionalTestRequest>, false);
    message_checks::checkClass<OptionalTestResponse>(
        &message_checks::decodeWithFromArgs<OptionalTestResponse>, false);
    message_checks::checkClass<NoErrorItemTestResponse>(
        &message_checks::decodeWithFromArgs<NoErrorItemTestResponse>, false);
    message_checks::checkClass<SerializedPayloadTestResponse>(
        &message_checks::decodeWithFromArgs<SerializedPayloadTestResponse>, false);
    message_checks::checkClass<IndexOrderTestEvent>(
        &message_checks::decodeWithFromArgs<IndexOrderTestEvent>, false);
    message_checks::checkClass<SequentialOrderTestEvent>(
        &message_checks::decodeWithFromArgs<SequentialOrderTestEvent>, false);
}

TEST(MessageEngineTest, PrintModes)
{
    const AllKindsTestEvent sample = MessageCodec<AllKindsTestEvent>::sample();
    const QString text = sample.toString();
    // The text is compared in two pieces because what m_properties prints between them is checked
    // just by the First17 fragment below. The second piece stops before the size of the mail
    // options, so that number is not pinned either.
    const QStringList expected = {
        "AllKindsTestEvent[m_flag=true, m_int8=79, m_int16=116, m_uint16=153, m_int32=190, "
        "m_uint32=227, m_int64=264, m_double=8.25, m_text=text 9 \u00e9, m_texts={one 10, two 10}, "
        "m_bytes=62797465732d3131, m_size=QSize[120x241], m_codes={13, -2, 300}, "
        "m_ids={14, 1099511627776, -7}, m_status.name()=DeletionInProgress, "
        "m_messageType.name()=Regular, m_properties=",
        ", m_hostPort=HostPort[m_host=host19.example, m_port=4019], m_idMap.size()=2, "
        "m_password.length()=17, m_key.size()=32, m_picture=62797465732d3234, "
        "m_smtpServerOptions.size()=",
    };
    EXPECT_TRUE(text.startsWith(expected.at(0))) << text.toStdString();
    EXPECT_TRUE(text.contains(expected.at(1))) << text.toStdString();
    // Secret fields print a length or a size in place of their content: the password shows as 17,
    // the key as 32. The token goes further and is left out of the text altogether, name included.
    EXPECT_FALSE(text.contains("Pw26")) << text.toStdString();
    EXPECT_TRUE(text.contains("First17")) << text.toStdString();
    EXPECT_FALSE(text.contains("m_token"));
}

TEST(MessageEngineTest, WrongArgsHideSensitiveItems)
{
    ArgList args = MessageCodec<AllKindsTestEvent>::sample().toArgs();
    // The last item is swapped for an Int32, so the count stays at 26 and the type at index 25 is
    // the one thing wrong. That index is a secret one, which lets the test see how a number is
    // logged there.
    args.removeLast();
    args.addInt32(1);
    LogCapture log;
    EXPECT_TRUE(AllKindsTestEvent::fromArgs(args).isNull());
    // Asserted rather than expected, because at(0) below needs the entry to exist.
    ASSERT_EQ(log.messages().size(), 1);
    const QString line = log.messages().at(0);
    // The password, the key, the token and the mail settings, at 21, 22, 23
    // and 25: an item at a sensitive position stays hidden whatever its tag.
    // In a class with secrets no text, bytes or vector shows either, while
    // numbers do.
    EXPECT_EQ(MessageCodec<AllKindsTestEvent>::secretIndexes(), (QList<qint64> {21, 22, 23, 25}));
    // The hidden number is the byte size of the value, including a four-byte length where the type
    // has one. The password of 17 characters gives 21, the 32-byte key gives 36, and three 16-bit
    // codes give 3 * 2 + 4 = 10. The final Int32 would be readable at an ordinary position, yet
    // shows as hidden:4 at index 25.
    EXPECT_EQ(line,
              QStringLiteral(
                  "Wrong args: \"ArgList[Bool:true, Int8:79, Int16:116, UInt16:153, Int32:190, "
                  "UInt32:227, Int64:264, Double:8.25, String[hidden:13], StringList[hidden:24], "
                  "ByteArray[hidden:12], Size[120, 241], Int16Vector[hidden:10], "
                  "Int64Vector[hidden:28], Int8:2, Int16:0, ByteArray[hidden:300], "
                  "ByteArray[hidden:74], String[hidden:18], UInt16:4019, ByteArray[hidden:40], "
                  "String[hidden:21], ByteArray[hidden:36], ByteArray[hidden:36], "
                  "ByteArray[hidden:12], Int32[hidden:4]]\""));
}

TEST(MessageEngineTest, ResponseWithoutErrorItem)
{
    // The bytes are type code 4 with the low byte first, then tag 06 with the Int32 request id 6,
    // then tag 02 with the Int8 status 1. No error item stands between them, although the debug
    // text still prints the default error.
    const NoErrorItemTestResponse response(6, 1);
    EXPECT_EQ(response.toByteArray().toHex(),
              QByteArray("0400"
                         "0606000000"
                         "0201"));
    EXPECT_EQ(
        response.toString(),
        "NoErrorItemTestResponse[requestId()=6, error()=ResponseError[m_errorCode.name()=NoError, "
        "m_errorText=], m_status=1]");
    // Two items make a complete message for this class. The error is not on the wire, so error()
    // of the read object must equal a default-constructed ResponseError.
    ArgList args;
    args.addInt32(6);
    args.addInt8(2);
    const NoErrorItemTestResponse read = NoErrorItemTestResponse::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 6);
    EXPECT_EQ(read.error(), client_server_protocol::ResponseError());
}

TEST(MessageEngineTest, OptionalTrailingItems)
{
    // Builds two required items plus up to two more: a page size from three items on and a surplus
    // flag at four. wrongType has an effect only when the page size is added.
    auto request = [](int items, bool wrongType) {
        ArgList args;
        args.addInt32(4);
        args.addInt64(77);
        if (items >= 3) {
            wrongType ? args.addInt64(25) : args.addInt32(25);
        }
        if (items >= 4) {
            args.addBool(true);
        }
        return args;
    };
    struct RequestCase
    {
        const char *name;
        ArgList args;
        bool ok;
        qint32 pageSize;
    };
    // The optional item counts only when the list has exactly three items. With four, the 25 at
    // index 2 is skipped and the default 10 is used, without a refusal. With three items and an
    // Int64 in that place the list is refused, and the null object also reports 10.
    const RequestCase requests[] = {
        {"without page size", request(2, false), true, 10},
        {"with page size", request(3, false), true, 25},
        {"another count reads the default", request(4, false), true, 10},
        {"page size of another type", request(3, true), false, 10},
    };
    for (const RequestCase &c : requests) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const OptionalTestRequest message = OptionalTestRequest::fromArgs(c.args);
        EXPECT_EQ(message.isNull(), !c.ok);
        EXPECT_EQ(message.pageSize(), c.pageSize);
        // Falling back to the default is silent; a refusal logs one line.
        EXPECT_EQ(log.messages().size(), c.ok ? 0 : 1);
    }
    // It always writes its optional item.
    EXPECT_EQ(OptionalTestRequest(4, 77, 10).toArgs().count(), 3);

    // The error travels as an empty byte array, which stands for no error. The flags choose
    // whether a fifth item follows and whether it has the right type.
    auto response = [](bool withExtra, bool extraAsString) {
        ArgList args;
        args.addInt32(4);
        args.addByteArray(QByteArray());
        args.addString("name");
        args.addString("token");
        if (withExtra) {
            extraAsString ? args.addString("x") : args.addByteArray("xyz");
        }
        return args;
    };
    const OptionalTestResponse without = OptionalTestResponse::fromArgs(response(false, false));
    EXPECT_FALSE(without.isNull());
    EXPECT_TRUE(without.extra().isEmpty());
    const OptionalTestResponse with = OptionalTestResponse::fromArgs(response(true, false));
    EXPECT_EQ(with.extra(), "xyz");
    // Declared after the two good reads, so the list below holds just the lines of the refused
    // one.
    LogCapture log;
    // In the expected line the empty error counts 4 bytes for its length alone, "name" 8, "token"
    // 9 and "x" 5.
    EXPECT_TRUE(OptionalTestResponse::fromArgs(response(true, true)).isNull());
    EXPECT_EQ(log.messages(),
              QStringList {"Wrong args: \"ArgList[Int32:4, ByteArray[hidden:4], "
                           "String[hidden:8], String[hidden:9], String[hidden:5]]\""});
}

TEST(MessageEngineTest, ReadingStylesLogInTheirOwnOrder)
{
    // With idAsInt64 false the id is narrowed to an Int32 item, which the reader does not widen
    // back and so refuses.
    auto args = [](qint8 status, bool idAsInt64, qint64 id) {
        ArgList list;
        list.addInt8(status);
        idAsInt64 ? list.addInt64(id) : list.addInt32(qint32(id));
        return list;
    };
    struct Case
    {
        const char *name;
        ArgList args;
        bool ok;
        QStringList byIndex;
        QStringList sequential;
    };
    // The two classes accept and refuse the same lists; what differs is the log. An unknown status
    // is no refusal by itself: 9 is reported and replaced, and the message stays valid if the id
    // is good. The middle case shows the difference, since the sequential reader has already
    // reported the 9 when it meets the Int32 id.
    const Case cases[] = {
        {"unknown status, good id",
         args(9, true, 5),
         true,
         {"Unexpected intValue: 9"},
         {"Unexpected intValue: 9"}},
        // By index, the getters fail before any conversion runs; read in
        // order, the status converts before the id is met.
        {"unknown status, id of another type",
         args(9, false, 5),
         false,
         {"Wrong args: \"ArgList[Int8:9, Int32:5]\""},
         {"Unexpected intValue: 9", "Wrong args: \"ArgList[Int8:9, Int32:5]\""}},
        {"hook refuses a negative id",
         args(1, true, -1),
         false,
         {"Wrong args: \"ArgList[Int8:1, Int64:-1]\""},
         {"Wrong args: \"ArgList[Int8:1, Int64:-1]\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each reader gets its own block, so one capture ends before the next begins and their
            // lines cannot mix.
            LogCapture log;
            const IndexOrderTestEvent event = IndexOrderTestEvent::fromArgs(c.args);
            EXPECT_EQ(event.isNull(), !c.ok);
            EXPECT_EQ(log.messages(), c.byIndex);
            if (c.ok) {
                // Status 9 has no enum value and becomes Suspended, the same value that a refused
                // message shows below.
                EXPECT_EQ(event.status(), UserStatus::Suspended);
                EXPECT_EQ(event.toString(),
                          "IndexOrderTestEvent[isNull()=false, m_status.name()=Suspended, m_id=5]");
            } else {
                // A null flag under another label has no [Null] form.
                EXPECT_EQ(event.toString(),
                          "IndexOrderTestEvent[isNull()=true, m_status.name()=Suspended, m_id=0]");
            }
        }
        {
            LogCapture log;
            EXPECT_EQ(SequentialOrderTestEvent::fromArgs(c.args).isNull(), !c.ok);
            EXPECT_EQ(log.messages(), c.sequential);
        }
    }
}

TEST(MessageEngineTest, FailedNestedConversionFailsTheMessage)
{
    // These are the bytes of the items alone, without the two-byte type code, as
    // ArgList::fromByteArray expects below.
    const QByteArray payload = MessageCodec<AllKindsTestEvent>::sample().toArgs().toByteArray();
    const QList<qsizetype> ends = message_checks::itemEnds(payload);
    struct Case
    {
        const char *name;
        qsizetype index;
        QByteArray bytes;
        QString log;
    };
    // The index is the item's position in the whole message and must be at least 1, because the
    // splice looks up the end of the item before it. The odd map holds a single Int64 item (tag
    // 08), so its items cannot form pairs.
    const Case cases[] = {
        {"map of odd length", 20, QByteArray::fromHex("080100000000000000"), "Wrong id map bytes"},
        {"permissions that are no map", 17, QByteArray::fromHex("ff"),
         "ArgMap::fromByteArray failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList replacement;
        replacement.addByteArray(c.bytes);
        // Replaces one item in the byte form. For index 20 it keeps everything up to the end of
        // item 19, inserts the new byte array, and continues from the end of item 20.
        const QByteArray spliced = payload.left(ends.at(c.index - 1)) + replacement.toByteArray()
            + payload.mid(ends.at(c.index));
        ArgList args;
        // The outer list must still parse: the new item is a well-formed byte array whose content
        // is bad. That puts the failure in the field conversion, which is the step under test.
        ASSERT_TRUE(ArgList::fromByteArray(spliced, &args));
        LogCapture log;
        EXPECT_TRUE(AllKindsTestEvent::fromArgs(args).isNull());
        // Two lines in a fixed order: the nested conversion reports its own cause first, then
        // fromArgs reports the whole list.
        ASSERT_EQ(log.messages().size(), 2) << log.messages().join("\n").toStdString();
        EXPECT_EQ(log.messages().at(0), c.log);
        EXPECT_TRUE(log.messages().at(1).startsWith("Wrong args: \"ArgList[Bool:true"));
    }
}

} // namespace
