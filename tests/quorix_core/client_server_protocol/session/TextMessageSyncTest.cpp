/*
 * Checks how message synchronisation is encoded and read: requests for checksums, pages, id ranges
 * and messages by id, and the two responses that carry message lists. The helpers build a
 * TextMessage and the same message as hex, which the golden rows compare. Other tests pass
 * argument lists by message code to decode, or take a response through toByteArray and
 * createFromByteArray. A response by ids is cut to a byte budget while the latest messages of a
 * room are not, and the last test sends such a cut response over a local connection.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "GoldenRows.h"
#include "LatestTextMessagesInRoomRequest.h"
#include "LatestTextMessagesInRoomResponse.h"
#include "TextMessageIdToLastModifiedRequest.h"
#include "TextMessagePagesRequest.h"
#include "TextMessageSummaryChecksumsRequest.h"
#include "TextMessagesRequest.h"
#include "TextMessagesResponse.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// Everything but the id and the text is fixed, and messageItemHex repeats the same values: 2, 3,
// 0, Regular, TextPlain, default properties, 5 and 6. A change here needs the same change there,
// or the golden rows stop matching.
TextMessage message(qint64 id, const QString &text)
{
    return TextMessage(id, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), 5, 6);
}

// A message item of the list form: the ten fields written out by hand, the
// properties in their own entity form.
QByteArray messageItemHex(qint64 id)
{
    // The properties come from their own serializer, so their length is not known here and the
    // prefix has to be computed.
    const QByteArray properties = TextMessageProperties().toByteArray();
    QByteArray lengthLe(4, '\0');
    const qint32 n = qint32(properties.size());
    for (int i = 0; i < 4; ++i) {
        // Low byte first, as on the wire: a size of 258 gives 02 01 00 00.
        lengthLe[i] = char((n >> (8 * i)) & 0xff);
    }
    // The id gets one byte, followed by seven zero bytes, so it must lie between 0 and 255; 7
    // gives 0700000000000000. The text is fixed as 6869, so the result matches message(id, "hi")
    // and no other text.
    return "08" + QByteArray::number(id, 16).rightJustified(2, '0') + "00000000000000"
        + "080200000000000000 080300000000000000 080000000000000000 040000 0201 1a020000006869 18"
        + lengthLe.toHex() + properties.toHex() + " 080500000000000000 080600000000000000";
}

// Wraps content as a byte array item: the type byte 18, a four-byte length and the content. The
// hex is turned into bytes first, so that the length counts bytes and not hex digits or spaces.
// The input 0102 gives 18 02000000 0102.
QByteArray itemHex(const QByteArray &innerHex)
{
    const QByteArray inner = hexBytes(innerHex.constData());
    QByteArray lengthLe(4, '\0');
    for (int i = 0; i < 4; ++i) {
        lengthLe[i] = char((inner.size() >> (8 * i)) & 0xff);
    }
    return "18" + lengthLe.toHex() + inner.toHex();
}

// The request by ids packs them as bare eight-byte numbers into one byte array, so two ids give a
// length of 16, written as 10000000. There is no count and no vector item, unlike other requests
// that carry id lists. The id range 7 to 3 is written as given, without putting the smaller number
// first.
TEST(TextMessageSyncTest, GoldenRows)
{
    // Two layers are needed: the inner call wraps the ten fields as one element of the list, and
    // the outer call wraps the list as one item of the response.
    const QByteArray oneMessageList = itemHex(itemHex(messageItemHex(7)));
    // This and the next string are named locals because the rows are built from their constData()
    // pointers, which stay valid as long as the strings live.
    const QByteArray responseHex = "7900 0601000000 " + oneMessageList + " 1800000000";
    // Two empty byte arrays end this response: the item at index 3, whose content the reader
    // ignores, and the empty attachment list at index 4.
    const QByteArray latestHex
        = "a800 0601000000 080c00000000000000 " + oneMessageList + " 1800000000 1800000000";
    const QList<GoldenRow> rows = {
        {"latest request", make<LatestTextMessagesInRoomRequest>(1, 12, 0, 2147483647),
         "a700 0601000000 080c00000000000000 080000000000000000 06ffffff7f",
         "LatestTextMessagesInRoomRequest[requestId()=1, m_roomId=12, "
         "m_greaterThanTextMessageId=0, m_maxTextMessagesLimit=2147483647]"},
        {"latest response",
         make<LatestTextMessagesInRoomResponse>(1, 12, TextMessageList {message(7, "hi")},
                                                AttachmentList()),
         latestHex.constData(),
         "LatestTextMessagesInRoomResponse[requestId()=1, " + noError()
             + ", m_roomId=12, m_textMessages.size()=1, m_attachments.size()=0]"},
        {"summary checksums", make<TextMessageSummaryChecksumsRequest>(1, 25),
         "3700 0601000000 0619000000",
         "TextMessageSummaryChecksumsRequest[isNull()=false, requestId()=1, "
         "m_textMessagesPerPage=25]"},
        {"pages", make<TextMessagePagesRequest>(1, 12, 25),
         "3900 0601000000 080c00000000000000 0619000000",
         "TextMessagePagesRequest[isNull()=false, requestId()=1, m_roomId=12, "
         "m_textMessagesPerPage=25]"},
        {"id to last modified",
         make<TextMessageIdToLastModifiedRequest>(1, 12, EntityIdRange(7, 3)),
         "3b00 0601000000 080c00000000000000 080700000000000000 080300000000000000",
         "TextMessageIdToLastModifiedRequest[requestId()=1, m_roomId=12, "
         "m_textMessageIdRange=EntityIdRange[7..3]]"},
        {"messages by id", make<TextMessagesRequest>(1, QVector<qint64> {1, 258}),
         "7800 0601000000 1810000000 0100000000000000 0201000000000000",
         "TextMessagesRequest[requestId()=1, m_textMessageIds.size()=2]"},
        {"messages", make<TextMessagesResponse>(1, TextMessageList {message(7, "hi")}),
         responseHex.constData(),
         "TextMessagesResponse[requestId()=1, " + noError() + ", m_textMessages.size()=1]"},
        {"no messages", make<TextMessagesResponse>(1, TextMessageList()),
         "7900 0601000000 1800000000 1800000000",
         "TextMessagesResponse[requestId()=1, " + noError() + ", m_textMessages.size()=0]"},
    };
    checkGoldenRows(rows);
}

// The page size is read just when the item count is exactly the full one, 2 for checksums and 3
// for pages; with fewer or more items it is 10. At the full count its type must be Int32, but its
// value is not limited, so 0 and -1 pass through.
TEST(TextMessageSyncTest, PageSizeOnlyAtTheFullCount)
{
    struct Case
    {
        const char *name;
        qint16 code;
        // Appends what follows the request id. The item counts in the case names include that id.
        std::function<void(ArgList &)> tail;
        bool ok;
        qint32 perPage;
    };
    // An Int64 in the place of the size fails with two items but not with three, because at three
    // items that place is not looked at. The room id of a pages request has no default, so a
    // request without it fails.
    const Case cases[] = {
        {"checksums, one item", 55, [](ArgList &) {}, true, 10},
        {"checksums, two items", 55, [](ArgList &a) { a.addInt32(25); }, true, 25},
        {"checksums, three items", 55,
         [](ArgList &a) {
             a.addInt64(25);
             a.addBool(true);
         },
         true, 10},
        {"checksums, size as Int64", 55, [](ArgList &a) { a.addInt64(25); }, false, 0},
        {"checksums, size 0", 55, [](ArgList &a) { a.addInt32(0); }, true, 0},
        {"checksums, size -1", 55, [](ArgList &a) { a.addInt32(-1); }, true, -1},
        {"pages, two items", 57, [](ArgList &a) { a.addInt64(12); }, true, 10},
        {"pages, three items", 57,
         [](ArgList &a) {
             a.addInt64(12);
             a.addInt32(25);
         },
         true, 25},
        {"pages, four items", 57,
         [](ArgList &a) {
             a.addInt64(12);
             a.addInt32(25);
             a.addInt32(1);
         },
         true, 10},
        {"pages, size as Int16", 57,
         [](ArgList &a) {
             a.addInt64(12);
             a.addInt16(25);
         },
         false, 0},
        {"pages, room missing", 57, [](ArgList &) {}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        c.tail(args);
        const Decoded d = decode(c.code, args);
        // The failure line names the class, so the expected name has to follow the message code.
        const char *name
            = c.code == 55 ? "TextMessageSummaryChecksumsRequest" : "TextMessagePagesRequest";
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            EXPECT_EQ(d.lines, (QStringList {wrongArgs(args), cannotCreate(name)}));
            continue;
        }
        ASSERT_TRUE(d.message);
        EXPECT_TRUE(d.lines.isEmpty());
        const qint32 perPage = c.code == 55
            ? as<TextMessageSummaryChecksumsRequest>(d)->textMessagesPerPage()
            : as<TextMessagePagesRequest>(d)->textMessagesPerPage();
        EXPECT_EQ(perPage, c.perPage);
        // The size is written even if it was not received, so a request read from the short form
        // goes out in the full form, with 10 filled in.
        EXPECT_EQ(d.message->toArgs().count(), c.code == 55 ? 2 : 3);
    }
    // The null request shows all its pairs.
    LogCapture log;
    EXPECT_EQ(TextMessagePagesRequest::fromArgs(ArgList()).toString(),
              "TextMessagePagesRequest[isNull()=true, requestId()=0, m_roomId=0, "
              "m_textMessagesPerPage=0]");
}

// The ids are cut from the byte array in steps of eight. A remainder shorter than eight bytes is
// dropped without a log line: 7 bytes give no id, and 20 bytes give two ids with the last four
// bytes ignored.
TEST(TextMessageSyncTest, PackedIds)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QVector<qint64> ids;
    };
    // The numbers are signed and low byte first, so eight ff bytes are the id -1, which is
    // accepted like the others.
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"seven bytes", hexBytes("01000000000000"), {}},
        {"two ids and four bytes",
         hexBytes("0100000000000000 0201000000000000 deadbeef"),
         {1, 258}},
        {"extremes",
         hexBytes("0000000000000080 ffffffffffffff7f ffffffffffffffff"),
         {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        args.addByteArray(c.bytes);
        const Decoded d = decode(120, args);
        ASSERT_TRUE(as<TextMessagesRequest>(d));
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_EQ(as<TextMessagesRequest>(d)->textMessageIds(), c.ids);
        QByteArray written;
        ASSERT_TRUE(d.message->toArgs().getByteArray(1, &written));
        // Just the whole ids are written back: of the 20 bytes in the third case, the first 2 * 8
        // = 16.
        EXPECT_EQ(written, c.bytes.left(c.ids.size() * 8));
    }
}

// The message list and the attachment list must decode, but the item between or after them may
// hold another type. In the response by ids that item may even be absent. In the room's response
// it must be present, because the attachments are expected behind it at index 4, so four items are
// too few.
TEST(TextMessageSyncTest, ResponseReading)
{
    // Must outlive the cases, whose lambdas hold it by reference.
    const QByteArray list = TextMessageSerializer::toByteArray(TextMessageList {message(7, "x")});
    struct Case
    {
        const char *name;
        qint16 code;
        std::function<void(ArgList &)> fill;
        bool ok;
    };
    const Case cases[] = {
        {"messages without the empty item", 121, [&](ArgList &a) { a.addByteArray(list); }, true},
        {"messages with a String in place of the empty item", 121,
         [&](ArgList &a) {
             a.addByteArray(list);
             a.addString("x");
         },
         true},
        {"damaged list", 121, [&](ArgList &a) { a.addByteArray(list.left(9)); }, false},
        {"latest with any item 3", 168,
         [&](ArgList &a) {
             a.addInt64(1);
             a.addByteArray(list);
             a.addDouble(2);
             a.addByteArray({});
         },
         true},
        {"latest with four items", 168,
         [&](ArgList &a) {
             a.addInt64(1);
             a.addByteArray(list);
             a.addByteArray({});
         },
         false},
        {"latest with damaged attachments", 168,
         [&](ArgList &a) {
             a.addInt64(1);
             a.addByteArray(list);
             a.addByteArray({});
             // The type byte of an Int32 with no value after it, so the attachment list breaks
             // off.
             a.addByteArray("\x06");
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        c.fill(args);
        const Decoded d = decode(c.code, args);
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            ASSERT_GE(d.lines.size(), 2);
            // Counted from the end, because a damaged inner list may log lines of its own first.
            // The size check above keeps this index from going negative.
            EXPECT_EQ(d.lines.at(d.lines.size() - 2), wrongArgs(args));
            continue;
        }
        ASSERT_TRUE(d.message);
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_EQ(static_cast<const Response *>(d.message.get())->error(), ResponseError());
    }
}

// The message list of a response by ids stops before the message that would
// take it past its byte budget, so that the whole message fits a frame.
TEST(TextMessageSyncTest, ByteBudgetOfTheMessageList)
{
    // The text takes one byte per character on the wire, 1048576 in total. Seven such texts take
    // 7340032 bytes, below the limit of 7549764; eight take 8388608 and cannot fit.
    const QString mebibyte(1 << 20, QLatin1Char('a'));
    TextMessageList messages;
    for (int i = 0; i < 10; ++i) {
        messages.append(message(i + 1, mebibyte));
    }
    struct Case
    {
        const char *name;
        TextMessageList messages;
        qsizetype written;
        QStringList warnings;
    };
    // The text of 7549747 bytes is the limit of 7549764 less 17: two bytes for the code and five
    // each for the request id, the list's header and the empty last item. The other fields of its
    // message push it over. The small message behind it is dropped as well, since writing ends at
    // the first message that does not fit.
    const Case cases[] = {
        {"ten of a mebibyte",
         messages,
         7,
         {"3 TextMessages were not serialized due to buffer overflow."}},
        {"seven fit", messages.mid(0, 7), 7, {}},
        {"first over the limit",
         TextMessageList(
             QList<TextMessage> {message(1, QString(7549747, QLatin1Char('b'))), message(2, "c")}),
         0,
         {"2 TextMessages were not serialized due to buffer overflow."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextMessagesResponse response(4, c.messages);
        LogCapture log;
        // The cut is made while writing, and the number left out is reported in one warning: 10
        // messages with 7 written gives 3.
        const QByteArray bytes = response.toByteArray();
        EXPECT_EQ(log.messages(QtWarningMsg), c.warnings);
        EXPECT_LE(bytes.size(), 7549764);
        std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(bytes));
        ASSERT_TRUE(decoded);
        const auto &read = static_cast<const TextMessagesResponse &>(*decoded);
        ASSERT_EQ(read.textMessages().size(), c.written);
        for (qsizetype i = 0; i < c.written; ++i) {
            // Ids counting up from 1 show that the messages written are the first ones in their
            // old order.
            EXPECT_EQ(read.textMessages().at(i).textMessageId(), i + 1);
        }
    }
    // The room's latest messages are written whole.
    LogCapture log;
    const LatestTextMessagesInRoomResponse latest(4, 3, messages, AttachmentList());
    const QByteArray latestBytes = latest.toByteArray();
    EXPECT_TRUE(log.messages().isEmpty());
    // The ten texts alone make exactly 10 << 20 bytes, so the complete response is larger, while
    // leaving one out would put it below.
    EXPECT_GT(latestBytes.size(), 10 << 20);
    std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(latestBytes));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(static_cast<const LatestTextMessagesInRoomResponse &>(*decoded).textMessages().size(),
              10);
}

// A response filled up to its budget must also pass the receiver's limit for a frame and survive
// arriving in pieces. Eight messages are offered, of which seven fit.
TEST(TextMessageSyncTest, LargestResponseCrossesATcpConnection)
{
    const QString mebibyte(1 << 20, QLatin1Char('a'));
    TextMessageList messages;
    for (int i = 0; i < 8; ++i) {
        messages.append(message(i + 1, mebibyte));
    }
    LogCapture log;
    const QByteArray bytes = TextMessagesResponse(4, messages).toByteArray();
    ASSERT_LE(bytes.size(), 7549764);

    QTcpServer server;
    // Port 0 lets the system choose a free port, which serverPort then reports.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
    // The accepted socket is a child of the server. Declared after the server, this pointer is
    // destroyed first and takes the socket out of the server's children, so it is not deleted
    // twice.
    std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
    ASSERT_TRUE(accepted);
    const QByteArray frame = DataFrame(bytes).toByteArray();
    client.write(frame);
    QByteArray received;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Appended, because readAll returns what has arrived so far, and a frame of more than
            // seven million bytes can come in many parts.
            received += accepted->readAll();
            return received.size() >= frame.size();
        },
        30000));
    const DataFrame read = DataFrame::readFrom(&received, DataFrame::kDefaultMaxDataLength);
    ASSERT_FALSE(read.isNull());
    std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(read.data()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(static_cast<const TextMessagesResponse &>(*decoded).textMessages().size(), 7);
    // Writing the seven decoded messages again gives the same bytes, so a second pass cuts nothing
    // more.
    EXPECT_EQ(decoded->toByteArray(), bytes);
}

} // namespace
