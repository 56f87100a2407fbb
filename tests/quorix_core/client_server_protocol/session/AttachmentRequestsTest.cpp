/*
 * Checks attachment requests, plus the rename and delete responses, in both directions: the bytes
 * they write, their debug text, and what a decode gives for short, long or wrongly typed item
 * lists. The first test hands fixed byte forms to checkGoldenRows. The others build an ArgList
 * item by item, pass it with a numeric type code to decode, and inspect the resulting message
 * together with the log lines captured during that call.
 */
#include <gtest/gtest.h>

#include "AttachmentIdToLastModifiedRequest.h"
#include "AttachmentPagesRequest.h"
#include "AttachmentSummaryChecksumsRequest.h"
#include "AttachmentsRequest.h"
#include "CreateAttachmentRequest.h"
#include "DeleteAttachmentRequest.h"
#include "GoldenRows.h"
#include "RenameAttachmentRequest.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

TEST(AttachmentRequestsTest, GoldenRows)
{
    // The hex starts with the type code, low byte first, so 7000 is 0x70 = 112. The items follow,
    // each a one-byte type tag and then a little-endian value: 0601000000 is the Int32 1, and
    // 1a05000000 opens a string of 5 bytes. Reordering or widening a field in a message class
    // breaks its row.
    const QList<GoldenRow> rows = {
        {"create", make<CreateAttachmentRequest>(1, -1, 12, "a.txt", 2048),
         "7000 0601000000 08ffffffffffffffff 080c00000000000000 1a05000000612e747874 "
         "080008000000000000",
         "CreateAttachmentRequest[requestId()=1, m_textMessageId=-1, m_roomId=12, "
         "m_fileName=a.txt, m_fileSize=2048]"},
        {"summary checksums", make<AttachmentSummaryChecksumsRequest>(1, 50),
         "3d00 0601000000 0632000000",
         "AttachmentSummaryChecksumsRequest[requestId()=1, m_attachmentsPerPage=50]"},
        {"pages", make<AttachmentPagesRequest>(1, 12, 25),
         "3f00 0601000000 080c00000000000000 0619000000",
         "AttachmentPagesRequest[requestId()=1, m_roomId=12, m_attachmentsPerPage=25]"},
        {"id to last modified",
         make<AttachmentIdToLastModifiedRequest>(1, 12, EntityIdRange(100, 200)),
         "4100 0601000000 080c00000000000000 086400000000000000 08c800000000000000",
         "AttachmentIdToLastModifiedRequest[requestId()=1, m_roomId=12, "
         "m_attachmentIdRange=EntityIdRange[100..200]]"},
        {"attachments by id", make<AttachmentsRequest>(1, QVector<qint64> {1, 258}),
         "7200 0601000000 1810000000 0100000000000000 0201000000000000",
         "AttachmentsRequest[requestId()=1, m_attachmentIds.size()=2]"},
        {"rename", make<RenameAttachmentRequest>(1, 7, "b.txt"),
         "be00 0601000000 080700000000000000 1a05000000622e747874",
         "RenameAttachmentRequest[m_attachmentId=7, m_attachmentFileName=b.txt]"},
        {"rename response", make<RenameAttachmentResponse>(1, ResponseError()),
         "bf00 0601000000 1800000000",
         "RenameAttachmentResponse[requestId()=1, " + noError() + "]"},
        {"delete", make<DeleteAttachmentRequest>(1, 7), "c000 0601000000 080700000000000000",
         "DeleteAttachmentRequest[m_attachmentId=7]"},
        {"delete response", make<DeleteAttachmentResponse>(1, ResponseError()),
         "c100 0601000000 1800000000",
         "DeleteAttachmentResponse[requestId()=1, " + noError() + "]"},
    };
    checkGoldenRows(rows);
}

// The page size counts only when the list has exactly its full length, two items for code 61 and
// three for code 63. A shorter or longer list gives 10: (7, 50, 1) yields 10 although its second
// item is 50. At the full length a wrong type fails the whole request.
TEST(AttachmentRequestsTest, PageSizeOnlyAtTheFullCount)
{
    struct Case
    {
        const char *name;
        qint16 code;
        // Appends what follows the request id, which the loop adds itself.
        std::function<void(ArgList &)> tail;
        bool ok;
        // Not looked at when ok is false, so failing rows just carry 0.
        qint32 perPage;
    };
    // The size is not checked for range, so the smallest qint32 must come back unchanged. The room
    // id has no such leeway as the size: as an Int32 it fails the request even when the page size
    // is left out.
    const Case cases[] = {
        {"checksums (7)", 61, [](ArgList &) {}, true, 10},
        {"checksums (7, 50)", 61, [](ArgList &a) { a.addInt32(50); }, true, 50},
        {"checksums (7, 50, 1)", 61,
         [](ArgList &a) {
             a.addInt32(50);
             a.addInt32(1);
         },
         true, 10},
        {"checksums (7, Int64 50)", 61, [](ArgList &a) { a.addInt64(50); }, false, 0},
        {"checksums, smallest size", 61,
         [](ArgList &a) { a.addInt32(std::numeric_limits<qint32>::min()); }, true,
         std::numeric_limits<qint32>::min()},
        {"pages (7, room)", 63, [](ArgList &a) { a.addInt64(12); }, true, 10},
        {"pages (7, room, 25)", 63,
         [](ArgList &a) {
             a.addInt64(12);
             a.addInt32(25);
         },
         true, 25},
        {"pages (7, room, 25, 1)", 63,
         [](ArgList &a) {
             a.addInt64(12);
             a.addInt32(25);
             a.addInt32(1);
         },
         true, 10},
        {"pages (7, room, Bool)", 63,
         [](ArgList &a) {
             a.addInt64(12);
             a.addBool(true);
         },
         false, 0},
        {"pages (7, Int32 room)", 63, [](ArgList &a) { a.addInt32(12); }, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(7);
        c.tail(args);
        const Decoded d = decode(c.code, args);
        const char *name
            = c.code == 61 ? "AttachmentSummaryChecksumsRequest" : "AttachmentPagesRequest";
        // A failed decode gives no message and exactly two lines in this order, the reader's with
        // the item list and the decoder's with the class name. The continue keeps the checks below
        // away from the null message.
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            EXPECT_EQ(d.lines, (QStringList {wrongArgs(args), cannotCreate(name)}));
            continue;
        }
        ASSERT_TRUE(d.message);
        EXPECT_TRUE(d.lines.isEmpty());
        const qint32 perPage = c.code == 61
            ? as<AttachmentSummaryChecksumsRequest>(d)->attachmentsPerPage()
            : as<AttachmentPagesRequest>(d)->attachmentsPerPage();
        EXPECT_EQ(perPage, c.perPage);
        // The cast to the common base reaches requestId() without asking which of the two classes
        // was decoded.
        EXPECT_EQ(static_cast<const Request &>(*d.message).requestId(), 7);
    }
}

// Packed ids are 8-byte little-endian numbers inside one ByteArray item. The count is the size
// divided by 8, rounded down: 20 bytes give two ids and the last 4 bytes are dropped, 7 bytes give
// none. Neither case is an error or logs a line.
TEST(AttachmentRequestsTest, PackedIdsAndRanges)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        qsizetype count;
    };
    const Case cases[] = {
        {"twenty bytes", hexBytes("0100000000000000 0201000000000000 01020304"), 2},
        {"seven bytes", QByteArray(7, '\7'), 0},
        {"empty", QByteArray(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        args.addByteArray(c.bytes);
        const Decoded d = decode(114, args);
        ASSERT_TRUE(as<AttachmentsRequest>(d));
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_EQ(as<AttachmentsRequest>(d)->attachmentIds().size(), c.count);
        // Only the twenty-byte row has ids to compare; its second group starts with 02 01, which
        // is 0x0102 = 258.
        if (c.count == 2) {
            EXPECT_EQ(as<AttachmentsRequest>(d)->attachmentIds(), QVector<qint64>({1, 258}));
        }
    }
    // Ids as an Int64Vector are no packed ids.
    ArgList vector;
    vector.addInt32(1);
    vector.addInt64Vector({1});
    EXPECT_FALSE(decode(114, vector).message);

    // Any two ids make a range that is not null, in their own order.
    ArgList range;
    range.addInt32(1);
    range.addInt64(12);
    range.addInt64(200);
    range.addInt64(100);
    const Decoded d = decode(65, range);
    ASSERT_TRUE(as<AttachmentIdToLastModifiedRequest>(d));
    const EntityIdRange read = as<AttachmentIdToLastModifiedRequest>(d)->attachmentIdRange();
    EXPECT_FALSE(read.isNull());
    // 200 stays first although it is the larger id, so code that uses the range cannot count on
    // first <= last.
    EXPECT_EQ(read.firstEntityId(), 200);
    EXPECT_EQ(read.lastEntityId(), 100);
    // A null range is written as its two ids, 0 and 0, and reads back not null.
    const AttachmentIdToLastModifiedRequest unset(1, 12, EntityIdRange());
    // The type code is absent here because toArgs() holds only the items; toByteArray() of the
    // message itself puts the code in front.
    EXPECT_EQ(unset.toArgs().toByteArray().toHex(),
              QByteArray("0601000000080c00000000000000080000000000000000080000000000000000"));
    const Decoded back = decode(65, unset.toArgs());
    ASSERT_TRUE(as<AttachmentIdToLastModifiedRequest>(back));
    EXPECT_FALSE(as<AttachmentIdToLastModifiedRequest>(back)->attachmentIdRange().isNull());
}

} // namespace
