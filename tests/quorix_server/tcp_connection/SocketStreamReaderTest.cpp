/*
 * Feeds a SocketStreamReader chunks of bytes and checks which messages it delivers and when it
 * gives up on the stream. One test covers the cap on bytes that arrive without completing a frame,
 * the other the lower limit that can be set on a frame's announced data length and lifted again.
 * Both run tables of chunk lists through feed(), which collects the texts delivered up to the
 * first refused chunk.
 */
#include <gtest/gtest.h>

#include "ConnectionTestSupport.h"
#include "LogCapture.h"
#include "impl/SocketStreamReader.h"

using namespace connection_test;
using tcp_connection_impl::SocketStreamReader;

namespace {

constexpr int kMaxData = 64;

// Returns the texts in the order delivered. After a refused chunk the remaining ones are not fed,
// and texts delivered earlier, even from that same chunk, are kept.
QStringList feed(SocketStreamReader *reader, const QList<QByteArray> &chunks, bool *isOk)
{
    QStringList texts;
    *isOk = true;
    for (const QByteArray &chunk : chunks) {
        const bool ok = reader->append(chunk, [&texts](std::unique_ptr<NetworkMessage> message) {
            // The cast is unchecked, so the chunks may hold frames of ServerErrorEvent and no
            // other message.
            texts.append(static_cast<ServerErrorEvent *>(message.get())->explanation());
        });
        // What the reader holds stays bounded even when it refuses a chunk: at most the cap plus
        // the chunk just given.
        EXPECT_LE(reader->bufferedBytes(), reader->maxBytesWithoutFrame() + chunk.size());
        if (!ok) {
            *isOk = false;
            break;
        }
    }
    return texts;
}

} // namespace

// The limit counts every byte since the last complete frame, the dropped
// ones too, and a complete frame starts the count anew from what follows it.
TEST(SocketStreamReaderTest, BytesWithoutACompleteFrameAreLimited)
{
    const QByteArray a = frameOf(QStringLiteral("a"));
    // The message adds 7 bytes around its text, so 57 letters make 64 bytes of data, the largest
    // this reader takes; the assertion below confirms it.
    const QByteArray largest = frameOf(QString(kMaxData - 7, QLatin1Char('L')));
    const int cap = DataFrame::kHeaderSize + kMaxData;
    ASSERT_EQ(largest.size(), cap);

    struct Case
    {
        const char *name;
        QList<QByteArray> chunks;
        QStringList texts;
        bool isOk;
    };
    const QString longText(kMaxData - 7, QLatin1Char('L'));
    // The chunks are cut around the cap. Junk of cap - 1 bytes and one more reaches the cap
    // exactly, and the frame behind it is still read; cap and one more is refused. In the last
    // case the frame "a" resets the count, then cap - 1 and 2 bytes make cap + 1.
    const Case cases[] = {
        {"largest frames one byte short of the limit each, in pieces",
         {largest.left(10), largest.mid(10) + largest.left(cap - 1), largest.mid(cap - 1)},
         {longText, longText},
         true},
        {"junk up to the limit, then a frame in the same chunk",
         {QByteArray(cap - 1, 'j'), QByteArray(1, 'j') + a},
         {QStringLiteral("a")},
         true},
        {"junk one past the limit", {QByteArray(cap, 'j'), QByteArray(1, 'j')}, {}, false},
        {"a frame resets the count",
         {QByteArray(cap - 1, 'j') + a, QByteArray(cap - 1, 'j') + a},
         {QStringLiteral("a"), QStringLiteral("a")},
         true},
        {"an incomplete frame that never ends",
         {a + largest.left(cap - 1), QByteArray(2, 'x')},
         {QStringLiteral("a")},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SocketStreamReader reader(kMaxData);
        bool isOk = true;
        EXPECT_EQ(feed(&reader, c.chunks, &isOk), c.texts);
        EXPECT_EQ(isOk, c.isOk);
        if (!isOk) {
            // The count is left above the cap after a refusal, so it can still be read then.
            EXPECT_GT(reader.bytesWithoutFrame(), reader.maxBytesWithoutFrame());
        }
    }
}

// Under a frame limit a header announcing more ends the stream at once,
// wherever it starts; at the limit, or once the limit is lifted, the stream
// goes on as before.
TEST(SocketStreamReaderTest, FrameLimitEndsTheStreamAtAnOversizedHeader)
{
    // Lower than kMaxData on purpose: a frame of 33 bytes breaks this limit but would pass the
    // reader's own of 64.
    constexpr int kLimit = 32;
    const QByteArray a = frameOf(QStringLiteral("a"));
    const QByteArray atLimit = frameOf(QString(kLimit - 7, QLatin1Char('L')));
    const QByteArray overLimit = frameOf(QString(kLimit - 6, QLatin1Char('O')));
    ASSERT_EQ(atLimit.size(), DataFrame::kHeaderSize + kLimit);

    struct Case
    {
        const char *name;
        bool isLimited;
        QList<QByteArray> chunks;
        int texts;
        bool isOk;
        // The data length announced by the refused header, or -1 if none was refused.
        qint64 oversized;
    };
    // Frames ahead of the oversized header are still delivered, so "a" counts as one text before
    // the stream ends. The header alone is enough for the refusal, also when its bytes come as 10
    // and then 6. Each refusal reports 33, the announced length.
    const Case cases[] = {
        {"frame at the limit", true, {a + atLimit}, 2, true, -1},
        {"header one byte over, whole frame in one chunk",
         true,
         {a + overLimit},
         1,
         false,
         kLimit + 1},
        {"header alone, after garbage",
         true,
         {"junk" + overLimit.left(DataFrame::kHeaderSize)},
         0,
         false,
         kLimit + 1},
        {"header split across chunks",
         true,
         {overLimit.left(10), overLimit.mid(10, 6)},
         0,
         false,
         kLimit + 1},
        {"no limit: the larger frame is served", false, {a + overLimit}, 2, true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SocketStreamReader reader(kMaxData);
        if (c.isLimited) {
            reader.setFrameLimit(kLimit);
            EXPECT_EQ(reader.maxBytesWithoutFrame(), DataFrame::kHeaderSize + kLimit);
        }
        bool isOk = false;
        EXPECT_EQ(feed(&reader, c.chunks, &isOk).size(), c.texts);
        EXPECT_EQ(isOk, c.isOk);
        EXPECT_EQ(reader.oversizedDataLength(), c.oversized);
    }

    // Lifted, the limit no longer counts, and the bytes held may grow to a
    // largest frame again.
    SocketStreamReader reader(kMaxData);
    reader.setFrameLimit(kLimit);
    reader.clearFrameLimit();
    EXPECT_EQ(reader.maxBytesWithoutFrame(), DataFrame::kHeaderSize + kMaxData);
    bool isOk = false;
    EXPECT_EQ(feed(&reader, {overLimit}, &isOk).size(), 1);
    EXPECT_TRUE(isOk);
}
