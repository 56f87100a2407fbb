/*
 * Uploads a 30-byte file to the attachment store one byte at a time and checks which progress
 * events three connected clients receive. Alice and bob must see the same sequence, thinned out
 * while chunks arrive and complete at the end, and dave must see none. The test records the time
 * of the appends itself and later maps the byte counts in the events back to those times, so
 * one-byte chunks sent in order are essential to it.
 */
#include "AttachmentStoreWorld.h"

using namespace attachment_store_test;
using namespace engine_test::seed;

namespace {

// Keeps arrival order and repeats, because the test counts how often the full size occurs and
// splits the list at its first occurrence.
QList<qint64> bytesOf(const QList<AttachmentUploadProgressEvent> &events, qint64 attachmentId)
{
    QList<qint64> bytes;
    for (const AttachmentUploadProgressEvent &event : events) {
        if (event.attachmentId() == attachmentId) {
            bytes.append(event.numberOfBytesDone());
        }
    }
    return bytes;
}

} // namespace

TEST(AttachmentUploadProgressEventTest, TheRoomHearsAnUploadAtMostTwiceASecondAndAtItsEnd)
{
    StoreWorld world;
    const int alice = world.connectClient(kAlice);
    const int bob = world.connectClient(kBob);
    const int dave = world.connectClient(kDave);
    const qint64 chunkCount = 30;
    const QByteArray content(chunkCount, 'c');
    const qint64 id = world.createAttachment(content.size(), sha1(content));

    // Chunks for about 1.5 s, one every 50 ms.
    QList<qint64> appendedAt;
    for (qint64 offset = 0; offset < chunkCount - 1; ++offset) {
        ASSERT_EQ(world.storage()->appendAttachmentChunk(id, offset, content.mid(offset, 1),
                                                         content.size()),
                  AppendAttachmentChunkError::Ok);
        // Entry N - 1 holds the time of the append that made the file N bytes long. The last chunk
        // is sent after the loop and gets no entry.
        appendedAt.append(session_test::nowMillis());
        ASSERT_TRUE(session_test::waitPast(appendedAt.last() + 50));
    }
    ASSERT_EQ(world.storage()->appendAttachmentChunk(id, chunkCount - 1, content.right(1),
                                                     content.size()),
              AppendAttachmentChunkError::Ok);
    ASSERT_TRUE(world.waitForVerifications());
    // The last chunk is announced, and then the hashing's own progress up to
    // the whole size.
    for (const int client : {alice, bob}) {
        ASSERT_TRUE(waitUntil([&] {
            const QList<qint64> bytes = bytesOf(world.progressEvents(client), id);
            return bytes.count(chunkCount) >= 2;
        }));
    }
    const QList<qint64> all = bytesOf(world.progressEvents(alice), id);
    EXPECT_EQ(bytesOf(world.progressEvents(bob), id), all);
    const qsizetype lastChunk = all.indexOf(chunkCount);
    const QList<qint64> during = all.mid(0, lastChunk);
    // The 29 waits of 50 ms last at least 1450 ms, which leaves room for a second event even at
    // one event per 500 ms.
    ASSERT_GE(during.size(), 2);
    EXPECT_EQ(during.first(), 1) << "the first chunk is announced";
    // Events for 1 and 11 bytes, for example, compare entries 0 and 10. Sizes here stay below 30,
    // so the index stays within the 29 recorded times.
    for (qsizetype i = 1; i < during.size(); ++i) {
        // The chunk that brought the file to N bytes was append N.
        const qint64 gap = appendedAt.at(during.at(i) - 1) - appendedAt.at(during.at(i - 1) - 1);
        EXPECT_GE(gap, 500) << "events for " << during.at(i - 1) << " and " << during.at(i);
    }
    for (const qint64 bytes : all.mid(lastChunk)) {
        EXPECT_EQ(bytes, chunkCount) << "hashing a small file reports only its end";
    }
    EXPECT_TRUE(bytesOf(world.progressEvents(dave), id).isEmpty())
        << "dave is in no room of the attachment";
}
