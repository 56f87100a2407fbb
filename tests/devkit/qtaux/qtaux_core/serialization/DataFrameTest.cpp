#include <gtest/gtest.h>

#include "AllocationStats.h"
#include "LogCapture.h"
#include "serialization/DataFrame.h"

#include <QRandomGenerator>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

qint32 referenceChecksum(const QByteArray &data)
{
    quint32 h = 0;
    for (char c : data) {
        h = h * 31u + quint32(qint32(qint8(c)));
    }
    return qint32(h);
}

QByteArray frameWithLength(qint32 length)
{
    QByteArray header = DataFrame::signature();
    header.append(reinterpret_cast<const char *>(&length), 4);
    header.append(QByteArray(4, '\0'));
    return header;
}

TEST(DataFrameTest, WireFormAndChecksumExamples)
{
    EXPECT_EQ(DataFrame(QByteArray("ab")).toByteArray().toHex(),
              "585044455644463a02000000210c00006162");
    EXPECT_EQ(DataFrame::checksum(QByteArray("ab")), 3105);
    EXPECT_EQ(DataFrame::checksum(hex("ff")), -1);
    EXPECT_EQ(DataFrame::checksum(hex("80")), -128);
    EXPECT_EQ(DataFrame::checksum(QByteArray()), 0);
    EXPECT_EQ(DataFrame(QByteArray()).toByteArray().toHex(), "585044455644463a0000000000000000");
}

TEST(DataFrameTest, LaneChecksumMatchesTheSerialDefinition)
{
    QRandomGenerator rng(1234);
    for (int size :
         {1, 7, 63, 64, 65, 127, 128, 129, 255, 256, 257, 511, 512, 1000, 4096 + 13, 100000}) {
        SCOPED_TRACE(size);
        QByteArray data(size, Qt::Uninitialized);
        for (char &c : data) {
            c = char(rng.generate());
        }
        EXPECT_EQ(DataFrame::checksum(data), referenceChecksum(data));
        // The extremes of every byte, where the folded pairs and groups are largest.
        EXPECT_EQ(DataFrame::checksum(QByteArray(size, char(0x80))),
                  referenceChecksum(QByteArray(size, char(0x80))));
        EXPECT_EQ(DataFrame::checksum(QByteArray(size, char(0x7f))),
                  referenceChecksum(QByteArray(size, char(0x7f))));
    }
}

TEST(DataFrameTest, ReadsCompleteFramesAndKeepsIncompleteRest)
{
    const QByteArray first = DataFrame(QByteArray("hello")).toByteArray();
    const QByteArray second = DataFrame(QByteArray("world!")).toByteArray();
    QByteArray buffer = first + second.left(10);
    const DataFrame frame = DataFrame::readFrom(&buffer);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.data(), "hello");
    EXPECT_EQ(buffer, second.left(10));
    EXPECT_TRUE(DataFrame::readFrom(&buffer).isNull());
    EXPECT_EQ(buffer, second.left(10));
    buffer += second.mid(10);
    EXPECT_EQ(DataFrame::readFrom(&buffer).data(), "world!");
    EXPECT_TRUE(buffer.isEmpty());

    QByteArray empty = DataFrame(QByteArray()).toByteArray();
    const DataFrame emptyFrame = DataFrame::readFrom(&empty);
    EXPECT_FALSE(emptyFrame.isNull());
    EXPECT_TRUE(emptyFrame.data().isEmpty());
}

TEST(DataFrameTest, GarbageBeforeASignatureIsDroppedWithALogLine)
{
    LogCapture log;
    QByteArray buffer = QByteArray("xyz") + DataFrame(QByteArray("ab")).toByteArray();
    EXPECT_EQ(DataFrame::readFrom(&buffer).data(), "ab");
    EXPECT_TRUE(buffer.isEmpty());
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_EQ(log.messages(QtCriticalMsg).first(),
              "Data frame signature  \"XPDEVDF:\"  found at index 3  while expected at zero "
              "index. All previous data will be ignored. Bytes skipped: 3 , resynchronisations: 1");
}

TEST(DataFrameTest, BufferWithoutSignatureKeepsOnlyAPossibleSignatureStart)
{
    QByteArray buffer(20, 'g');
    EXPECT_TRUE(DataFrame::readFrom(&buffer).isNull());
    EXPECT_EQ(buffer, QByteArray(7, 'g'));

    QByteArray partial = QByteArray(30, 'g') + DataFrame::signature().left(4);
    EXPECT_TRUE(DataFrame::readFrom(&partial).isNull());
    EXPECT_TRUE(partial.endsWith(DataFrame::signature().left(4)));
    partial += DataFrame::signature().mid(4) + DataFrame(QByteArray("x")).toByteArray().mid(8);
    LogCapture log;
    EXPECT_EQ(DataFrame::readFrom(&partial).data(), "x");
}

TEST(DataFrameTest, LengthLimits)
{
    LogCapture log;
    QByteArray atLimit = frameWithLength(8388608);
    EXPECT_TRUE(DataFrame::readFrom(&atLimit).isNull());
    EXPECT_EQ(atLimit.size(), 16); // waits for its data
    EXPECT_TRUE(log.messages().isEmpty());

    for (qint32 bad : {8388609, -1}) {
        SCOPED_TRACE(bad);
        log.clear();
        QByteArray buffer = frameWithLength(bad);
        EXPECT_TRUE(DataFrame::readFrom(&buffer).isNull());
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList {QStringLiteral("Invalid dataLength: %1 , headers with impossible "
                                              "lengths: 1 , bytes skipped: 9")
                                   .arg(bad)});
        // Only the signature went; the remaining 8 bytes are no signature and
        // are cut down to the last 7.
        EXPECT_EQ(buffer.size(), 7);
    }

    // A bad header followed by a good frame: the good frame comes through.
    QByteArray buffer = frameWithLength(-5) + DataFrame(QByteArray("ok")).toByteArray();
    EXPECT_EQ(DataFrame::readFrom(&buffer).data(), "ok");

    // A smaller maximum holds only until the first impossible length: the
    // search then goes on with the default one.
    QByteArray small = frameWithLength(20) + DataFrame(QByteArray(15, 'f')).toByteArray();
    const DataFrame frame = DataFrame::readFrom(&small, 10);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.data(), QByteArray(15, 'f'));
    EXPECT_TRUE(small.isEmpty());
}

TEST(DataFrameTest, FloodOfImpossibleLengthsLogsOneLine)
{
    // 8 MiB of headers whose length is impossible, 524,288 of them. Each one
    // costs its signature and then its length and checksum fields as
    // garbage; the last 7 bytes stay for a signature that might be arriving.
    QByteArray buffer;
    buffer.reserve(8 << 20);
    for (int i = 0; i < (8 << 20) / 16; ++i) {
        buffer += frameWithLength(i % 2 ? -1 : 8388609);
    }
    LogCapture log;
    EXPECT_TRUE(DataFrame::readFrom(&buffer).isNull());
    EXPECT_EQ(buffer.size(), 7);
    EXPECT_EQ(log.messages(),
              QStringList {QStringLiteral("Invalid dataLength: 8388609 , headers "
                                          "with impossible lengths: 524288 , "
                                          "bytes skipped: 8388601")});
}

TEST(DataFrameTest, EachKindOfDamageLogsOnceForTheCall)
{
    QByteArray damaged = DataFrame(QByteArray("abc")).toByteArray();
    damaged[17] = 'X';
    QByteArray buffer = QByteArray("junk!") + frameWithLength(-1) + frameWithLength(-2)
        + frameWithLength(-3) + damaged + QByteArray("more junk") + damaged + damaged
        + DataFrame(QByteArray("good")).toByteArray();
    LogCapture log;
    EXPECT_EQ(DataFrame::readFrom(&buffer).data(), "good");
    EXPECT_TRUE(buffer.isEmpty());
    const qint32 actual = referenceChecksum("aXc");
    const qint32 expected = referenceChecksum("abc");
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList {
                  QStringLiteral("Data frame signature  \"XPDEVDF:\"  found at index 5  while "
                                 "expected at zero index. All previous data will be ignored. "
                                 "Bytes skipped: 14 , resynchronisations: 2"),
                  QStringLiteral("Invalid dataLength: -1 , headers with impossible lengths: 3 "
                                 ", bytes skipped: 48"),
                  QStringLiteral("Wrong checksum: %1 , while %2 expected , frames dropped: 3")
                      .arg(actual)
                      .arg(expected),
              }));
}

TEST(DataFrameTest, LargeJunkArrivalGivesItsMemoryBack)
{
    const qint64 before = allocation_stats::currentAllocatedBytes();
    QByteArray buffer(64 << 20, 'j');
    EXPECT_GE(allocation_stats::currentAllocatedBytes() - before, qint64(64 << 20));
    EXPECT_TRUE(DataFrame::readFrom(&buffer).isNull());
    EXPECT_EQ(buffer, QByteArray(7, 'j'));
    EXPECT_LT(buffer.capacity(), 1024);
    EXPECT_LT(allocation_stats::currentAllocatedBytes() - before, qint64(1 << 20));

    // Frames taken off the front of a large arrival leave room at its front:
    // neither the incomplete frame behind them nor the last frame's data
    // keeps that room.
    QByteArray frames;
    for (int i = 0; i < 1000; ++i) {
        frames += DataFrame(QByteArray(64 << 10, char(i))).toByteArray();
    }
    const QByteArray incomplete
        = DataFrame(QByteArray(128 << 10, 'n')).toByteArray().left(70 << 10);
    QByteArray arrival = frames + incomplete;
    int read = 0;
    for (DataFrame f = DataFrame::readFrom(&arrival); !f.isNull();
         f = DataFrame::readFrom(&arrival)) {
        ++read;
    }
    EXPECT_EQ(read, 1000);
    EXPECT_EQ(arrival, incomplete);
    EXPECT_LT(arrival.capacity(), 1 << 20);

    DataFrame last;
    for (DataFrame f = DataFrame::readFrom(&frames); !f.isNull();
         f = DataFrame::readFrom(&frames)) {
        last = f;
    }
    EXPECT_EQ(last.data(), QByteArray(64 << 10, char(999 % 256)));
    EXPECT_LT(last.data().capacity(), 1 << 20);
    EXPECT_TRUE(frames.isEmpty());
}

TEST(DataFrameTest, WrongChecksumDropsOnlyThatFrame)
{
    LogCapture log;
    QByteArray damaged = DataFrame(QByteArray("abc")).toByteArray();
    damaged[17] = 'X';
    QByteArray buffer = damaged + DataFrame(QByteArray("next")).toByteArray();
    const DataFrame frame = DataFrame::readFrom(&buffer);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.data(), "next");
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(log.count("Wrong checksum:"), 1);
    const qint32 actual = referenceChecksum("aXc");
    const qint32 expected = referenceChecksum("abc");
    EXPECT_TRUE(log.contains(
        QStringLiteral("Wrong checksum: %1 , while %2 expected").arg(actual).arg(expected)));

    QByteArray alone = damaged;
    EXPECT_TRUE(DataFrame::readFrom(&alone).isNull());
    EXPECT_TRUE(alone.isEmpty());
}

TEST(DataFrameTest, StreamOfManyFramesArrivingInPieces)
{
    QRandomGenerator rng(99);
    QList<QByteArray> sent;
    QByteArray stream;
    for (int i = 0; i < 300; ++i) {
        QByteArray data(int(rng.bounded(0, 3000)), Qt::Uninitialized);
        for (char &c : data) {
            c = char(rng.generate());
        }
        sent.append(data);
        stream += DataFrame(data).toByteArray();
    }
    QList<QByteArray> received;
    QByteArray buffer;
    qsizetype position = 0;
    while (position < stream.size()) {
        const qsizetype piece = qMin<qsizetype>(rng.bounded(1, 5000), stream.size() - position);
        buffer += stream.mid(position, piece);
        position += piece;
        for (DataFrame f = DataFrame::readFrom(&buffer); !f.isNull();
             f = DataFrame::readFrom(&buffer)) {
            received.append(f.data());
        }
    }
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(buffer.isEmpty());
}

} // namespace
