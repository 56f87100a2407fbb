/*
 * Tests AttachmentCache by comparing its answers with those of the DAO it wraps, over a real
 * database. The fixture supplies users, rooms and messages, and a shared helper asks cache and DAO
 * the same questions after reads, writes and failures. Traced SQL statements show whether an
 * answer came from memory, and the cache's toString shows how much it holds. Reads made directly
 * through the DAO are traced as well, so the statement counts depend on where a test starts its
 * trace and when it compares with the table.
 */
#include "impl/AttachmentCache.h"
#include "AttachmentList.h"
#include "DaoCacheFixture.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "FlakyDaos.h"
#include "LogCapture.h"
#include "StorageException.h"

#include <QRandomGenerator>

using storage_cache_impl::AttachmentCache;

namespace {

constexpr qint64 MessageCount = 12;
constexpr qint64 RoomCount = 3;

class AttachmentCacheTest : public DaoCacheFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the rows below go into its storage. Users
        // and rooms precede the messages that refer to them.
        DaoCacheFixture::SetUp();
        addUser(1);
        addUser(2);
        for (qint64 roomId = 1; roomId <= RoomCount; ++roomId)
            addRoom(roomId);
        // Authors alternate: message 1 belongs to user 2, message 2 to user 1. Deleting by user
        // therefore hits about half of the messages.
        for (qint64 id = 1; id <= MessageCount; ++id)
            addMessage(id, id % 2 + 1, roomOf(id));
    }

    // Spreads the messages evenly over the rooms: message 1 is in room 2, message 2 in room 3,
    // message 3 in room 1. Tests use this instead of a literal room id so that the attachment's
    // room agrees with its message.
    static qint64 roomOf(qint64 textMessageId) { return textMessageId % RoomCount + 1; }

    AttachmentDao *dao() { return storage().attachmentDao(); }

    // An attachment of message textMessageId, in that message's room.
    static Attachment file(qint64 id, qint64 textMessageId, qint64 lastModifiedUtcMillis = 0)
    {
        return attachment(id, textMessageId, roomOf(textMessageId), lastModifiedUtcMillis);
    }

    // Compares each kind of read with the table for ids up to maxId. The reads also fill the
    // cache, so a later call meets held data, and a write in between must have dropped or
    // corrected what it touched. An ASSERT ends only this helper; a caller that loops has to check
    // HasFatalFailure itself.
    void expectSameAsTable(AttachmentCache &cache, qint64 maxId)
    {
        // Goes one past maxId to include an id that has no row.
        for (qint64 id = 1; id <= maxId + 1; ++id)
            ASSERT_EQ(cache.findAttachmentByAttachmentId(id),
                      dao()->findAttachmentByAttachmentId(id))
                << id;
        // Unsorted, with a duplicate and a missing id, so order, repetition and gaps must be
        // handled as the table handles them.
        const QList<qint64> ids {maxId + 1, 3, 1, 3, maxId, 2};
        EXPECT_EQ(cache.selectAttachmentsByAttachmentIds(ids),
                  dao()->selectAttachmentsByAttachmentIds(ids));
        for (qint64 textMessageId = 1; textMessageId <= MessageCount; ++textMessageId)
            ASSERT_EQ(cache.selectAttachmentsByTextMessageId(textMessageId),
                      dao()->selectAttachmentsByTextMessageId(textMessageId))
                << textMessageId;
        // The last round asks for a room that does not exist.
        for (qint64 roomId = 1; roomId <= RoomCount + 1; ++roomId) {
            SCOPED_TRACE(roomId);
            ASSERT_EQ(cache.attachmentIdToLastModifiedMap(roomId),
                      dao()->attachmentIdToLastModifiedMap(roomId));
            // For a small maxId the second bound falls below the first, as with 2 and 1 for maxId
            // 2, so such a range is compared as well.
            const EntityIdRange range(2, maxId / 2);
            ASSERT_EQ(cache.attachmentIdToLastModifiedMap(roomId, range),
                      dao()->attachmentIdToLastModifiedMap(roomId, range));
            // Two page sizes for the same room show that a held checksum is not returned for the
            // wrong size.
            for (const int pageSize : {2, 5})
                ASSERT_EQ(cache.attachmentSummaryChecksum(roomId, pageSize),
                          dao()->attachmentSummaryChecksum(roomId, pageSize));
        }
        EXPECT_EQ(cache.attachmentIdsByUserId(1), dao()->attachmentIdsByUserId(1));
        EXPECT_EQ(cache.attachmentCount(), dao()->attachmentCount());
    }
};

TEST_F(AttachmentCacheTest, RepeatedReadsAreAnsweredFromMemory)
{
    // Attachments 1 to 3 belong to message 1 and attachment 4 to message 2, so a listing of one
    // message leaves the other out.
    for (qint64 id = 1; id <= 4; ++id)
        dao()->insertAttachment(file(id, id <= 3 ? 1 : 2));
    AttachmentCache cache(dao());
    EXPECT_EQ(cache.toString(),
              "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=0, "
              "m_textMessageIdToAttachmentIdsMap.size()=0], "
              "m_attachmentIdToLastModifiedCache.size()=0, "
              "m_attachmentSummaryChecksumCache.size()=0]");

    // First listing: the table's list; afterwards ascending ids from memory.
    const AttachmentList first = cache.selectAttachmentsByTextMessageId(1);
    EXPECT_EQ(first, dao()->selectAttachmentsByTextMessageId(1));
    cache.attachmentSummaryChecksum(roomOf(1), 50);
    cache.attachmentSummaryChecksum(roomOf(1), 100);
    cache.findAttachmentByAttachmentId(4);

    // The trace starts after the warming reads, so each statement it records is one that memory
    // should have spared.
    auto sql = trace();
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(1).attachmentIds(), QList<qint64>({1, 2, 3}));
    EXPECT_EQ(cache.findAttachmentByAttachmentId(2), first.at(1));
    // Asked for as 3, 1, 3, the answer is 1, 3: ascending and without the repetition.
    EXPECT_EQ(cache.selectAttachmentsByAttachmentIds({3, 1, 3}).attachmentIds(),
              QList<qint64>({1, 3}));
    EXPECT_EQ(cache.attachmentIdToLastModifiedMap(roomOf(1)).keys(), QList<qint64>({1, 2, 3}));
    // This range was not read before; it is cut from the held map of the room.
    EXPECT_EQ(cache.attachmentIdToLastModifiedMap(roomOf(1), EntityIdRange(2, 9)).keys(),
              QList<qint64>({2, 3}));
    EXPECT_FALSE(cache.attachmentSummaryChecksum(roomOf(1), 50).isEmpty());
    // Page size 1 was not asked for earlier either. Its checksum is worked out from the held id
    // map, so it too needs no statement.
    EXPECT_NE(cache.attachmentSummaryChecksum(roomOf(1), 100),
              cache.attachmentSummaryChecksum(roomOf(1), 1));
    EXPECT_EQ(sql->statements().size(), 0) << sql->statements().join("\n").toStdString();
    // Four attachments are held: three from the listing and one from the lookup by id. The
    // checksum cache counts rooms, not page sizes, so three sizes for one room give 1.
    EXPECT_EQ(cache.toString(),
              "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=4, "
              "m_textMessageIdToAttachmentIdsMap.size()=1], "
              "m_attachmentIdToLastModifiedCache.size()=1, "
              "m_attachmentSummaryChecksumCache.size()=1]");

    // A missing attachment is asked for every time.
    sql->clear();
    EXPECT_TRUE(cache.findAttachmentByAttachmentId(99).isNull());
    EXPECT_TRUE(cache.findAttachmentByAttachmentId(99).isNull());
    EXPECT_EQ(sql->statements().size(), 2);

    // Deleting the attachments of a room without any still drops what every
    // room held.
    cache.deleteAttachmentsByRoomId(1);
    EXPECT_EQ(cache.toString(),
              "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=0, "
              "m_textMessageIdToAttachmentIdsMap.size()=0], "
              "m_attachmentIdToLastModifiedCache.size()=0, "
              "m_attachmentSummaryChecksumCache.size()=0]");
}

// Applies 300 random writes through the cache and compares it with the table after each one. The
// comparison warms the cache again, so each write meets a full set of held data.
TEST_F(AttachmentCacheTest, EveryAnswerEqualsTheTablesThroughARandomRunOfWrites)
{
    AttachmentCache cache(dao());
    // The fixed seed repeats the same sequence in each run, so a failing step reported by
    // SCOPED_TRACE can be reproduced.
    QRandomGenerator random(20240613);
    qint64 maxId = 0;
    QList<qint64> existing;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const int kind = random.bounded(100);
        const qint64 textMessageId = random.bounded(1, int(MessageCount) + 1);
        if (kind < 40 || existing.isEmpty()) {
            const qint64 id = cache.nextAttachmentId();
            // maxId never goes down, so ids whose rows were deleted continue to be compared.
            maxId = qMax(maxId, id);
            cache.insertAttachment(file(id, textMessageId, 700 + step));
            existing.append(id);
        } else if (kind < 70) {
            // Moves to another message and room, or only changes the time.
            const qint64 id = existing.at(random.bounded(int(existing.size())));
            const Attachment old = dao()->findAttachmentByAttachmentId(id);
            // Half of the updates keep the message. Inserts use times from 700 to 999 and updates
            // from 5000 up, so even then the time differs from the stored one.
            const qint64 target = random.bounded(2) ? textMessageId : old.textMessageId();
            cache.updateAttachment(file(id, target, 5000 + step));
        } else if (kind < 85) {
            const qint64 id = existing.takeAt(random.bounded(int(existing.size())));
            cache.deleteAttachmentByAttachmentId(id);
        } else if (kind < 90) {
            cache.deleteAttachmentsByTextMessageId(textMessageId);
        } else if (kind < 94) {
            cache.deleteAttachmentsByRoomId(roomOf(textMessageId));
        } else if (kind < 96) {
            cache.deleteAttachmentsByUserId(random.bounded(1, 3));
        } else {
            // Unknown ids change nothing.
            LogCapture log;
            cache.updateAttachment(file(maxId + 10, textMessageId));
            cache.deleteAttachmentByAttachmentId(maxId + 10);
        }
        // Bulk deletes remove an unknown set of rows, so the list of existing ids is read back
        // from the table, past the cache under test.
        if (kind >= 85 && kind < 96) {
            existing.clear();
            for (const Attachment &row : dao()->selectAttachmentsByAttachmentIds([maxId]() {
                     QList<qint64> all;
                     for (qint64 id = 1; id <= maxId; ++id)
                         all.append(id);
                     return all;
                 }()))
                existing.append(row.attachmentId());
        }
        expectSameAsTable(cache, maxId);
        // Without this check the loop would go on after a failed ASSERT in the helper and bury the
        // first wrong step under later ones.
        if (HasFatalFailure())
            return;
    }
}

// An unknown id must not reach the table as a write. The update logs a critical message, the
// delete stays silent, and reads to look up the row are allowed.
TEST_F(AttachmentCacheTest, UnknownAttachmentsAreNeitherUpdatedNorDeleted)
{
    dao()->insertAttachment(file(1, 1));
    AttachmentCache cache(dao());
    LogCapture log;
    auto sql = trace();
    cache.updateAttachment(file(99, 1));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList({"Attachment not found by attachmentId 99"}));
    cache.deleteAttachmentByAttachmentId(98);
    EXPECT_EQ(log.messages().size(), 1);
    for (const QString &statement : sql->statements()) {
        EXPECT_FALSE(statement.startsWith("UPDATE")) << statement.toStdString();
        EXPECT_FALSE(statement.startsWith("DELETE")) << statement.toStdString();
    }
    EXPECT_EQ(dao()->attachmentCount(), 1);
}

TEST_F(AttachmentCacheTest, AChangedAttachmentReloadsItsMessagesList)
{
    dao()->insertAttachment(file(1, 1));
    dao()->insertAttachment(file(2, 1));
    AttachmentCache cache(dao());
    cache.selectAttachmentsByTextMessageId(1);
    // Changes the name, size and state but keeps the message, so the list has the same ids and
    // only its content is out of date.
    cache.updateAttachment(Attachment(2, 1, roomOf(1), AttachmentState::Initial,
                                      QStringLiteral("renamed.txt"), 1, QByteArray(),
                                      AttachmentProperties(), 1, 2));
    auto sql = trace();
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(1).at(1).fileName(), "renamed.txt");
    // Counted before the comparison below, because the direct read there would run the same
    // statement and raise the count.
    EXPECT_EQ(sql->count("SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = :0"), 1);
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(1),
              dao()->selectAttachmentsByTextMessageId(1));
}

// The hash holds 1024 attachments and drops the one unused for longest. With 1 to 1024 loaded and
// 1 read again, loading 1025 pushes out 2.
TEST_F(AttachmentCacheTest, TheAttachmentHashKeepsTheMostRecentlyFound)
{
    for (qint64 id = 1; id <= 1025; ++id)
        dao()->insertAttachment(file(id, 1));
    AttachmentCache cache(dao());
    for (qint64 id = 1; id <= 1024; ++id)
        cache.findAttachmentByAttachmentId(id);
    cache.findAttachmentByAttachmentId(1); // touched: 2 is the oldest now
    cache.findAttachmentByAttachmentId(1025);
    EXPECT_TRUE(cache.toString().contains("m_hash.size()=1024"));
    auto sql = trace();
    cache.findAttachmentByAttachmentId(1);
    cache.findAttachmentByAttachmentId(1025);
    EXPECT_EQ(sql->statements().size(), 0);
    EXPECT_EQ(cache.findAttachmentByAttachmentId(2), dao()->findAttachmentByAttachmentId(2));
    // One statement is the cache reloading 2, the other is the direct read it is compared with.
    EXPECT_EQ(sql->count("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = :0"), 2);
    // Listing a message with more attachments than the hash holds still
    // answers with all of them.
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(1).size(), 1025);
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(1),
              dao()->selectAttachmentsByTextMessageId(1));
    EXPECT_TRUE(cache.toString().contains("m_hash.size()=1024"));
}

// The index holds 10240 messages and drops the one listed longest ago. Messages 1 to 10240 fill
// it; after 1 is listed again, 10241 pushes out 2.
TEST_F(AttachmentCacheTest, TheMessageIndexKeepsTheMostRecentlyListed)
{
    // Message ids beyond the table's list as empty: they are remembered all
    // the same.
    dao()->insertAttachment(file(1, 1));
    dao()->insertAttachment(file(2, 2));
    AttachmentCache cache(dao());
    cache.selectAttachmentsByTextMessageId(1);
    for (qint64 textMessageId = 2; textMessageId <= 10240; ++textMessageId)
        cache.selectAttachmentsByTextMessageId(textMessageId);
    cache.selectAttachmentsByTextMessageId(1); // touched: 2 is the oldest now
    cache.selectAttachmentsByTextMessageId(10241);
    EXPECT_TRUE(cache.toString().contains("m_textMessageIdToAttachmentIdsMap.size()=10240"));

    auto sql = trace();
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(1).attachmentIds(), QList<qint64>({1}));
    EXPECT_EQ(sql->statements().size(), 0);
    // Only the index entry was pushed out, yet the list must come back complete, at the price of
    // one statement.
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(2).attachmentIds(), QList<qint64>({2}));
    EXPECT_EQ(sql->statements().size(), 1);

    // Ever new message ids stay within the bound.
    for (qint64 textMessageId = 20000; textMessageId < 120000; ++textMessageId)
        cache.selectAttachmentsByTextMessageId(textMessageId);
    EXPECT_TRUE(cache.toString().contains("m_textMessageIdToAttachmentIdsMap.size()=10240"));
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(1),
              dao()->selectAttachmentsByTextMessageId(1));
}

// A load that throws must not leave an empty or partial entry, since later reads would take it for
// the answer.
TEST_F(AttachmentCacheTest, FailedLoadsLeaveNothingBehind)
{
    dao()->insertAttachment(file(1, 1));
    FlakyAttachmentDao flaky(dao());
    AttachmentCache cache(&flaky);
    const QString empty = cache.toString();

    // The flag is set again before each read because it makes one load fail.
    flaky.failNextLoad = true;
    EXPECT_THROW(cache.selectAttachmentsByTextMessageId(1), StorageException);
    flaky.failNextLoad = true;
    EXPECT_THROW(cache.attachmentIdToLastModifiedMap(roomOf(1)), StorageException);
    flaky.failNextLoad = true;
    EXPECT_THROW(cache.attachmentIdToLastModifiedMap(roomOf(1), EntityIdRange(1, 5)),
                 StorageException);
    flaky.failNextLoad = true;
    EXPECT_THROW(cache.attachmentSummaryChecksum(roomOf(1), 50), StorageException);
    EXPECT_EQ(cache.toString(), empty);
    // The same reads now succeed through the same cache, so the failures did not block later loads
    // either.
    expectSameAsTable(cache, 1);
}

TEST_F(AttachmentCacheTest, FailedWritesAndCachesClearedDuringAWriteStayConsistent)
{
    dao()->insertAttachment(file(1, 1));
    FlakyAttachmentDao flaky(dao());
    AttachmentCache cache(&flaky);
    const QString empty = cache.toString();
    expectSameAsTable(cache, 1);
    // Taken after the helper filled the cache, so it describes a warm state that the refused
    // writes must leave as it is.
    const QString held = cache.toString();
    // The table refuses these; nothing held changes.
    EXPECT_THROW(cache.insertAttachment(file(1, 2)), StorageException);
    EXPECT_THROW(cache.insertAttachment(attachment(2, 99, 1)), StorageException);
    EXPECT_THROW(cache.updateAttachment(attachment(1, 99, 1)), StorageException);
    EXPECT_EQ(cache.toString(), held);
    expectSameAsTable(cache, 2);

    // Empties the cache while the wrapped DAO is writing. What the cache noted before the write is
    // then gone, and it must not store anything based on it afterwards.
    flaky.duringWrite = [&cache]() { cache.clear(); };
    const struct
    {
        const char *name;
        std::function<void()> write;
    } writes[] = {
        {"insert", [&]() { cache.insertAttachment(file(2, 2)); }},
        {"update", [&]() { cache.updateAttachment(file(2, 3, 999)); }},
        {"delete", [&]() { cache.deleteAttachmentByAttachmentId(1); }},
        {"delete by message", [&]() { cache.deleteAttachmentsByTextMessageId(3); }},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        // Warms the cache before each write, so that the clearing during it has something to
        // remove.
        expectSameAsTable(cache, 2);
        write.write();
        EXPECT_EQ(cache.toString(), empty);
        expectSameAsTable(cache, 2);
    }
}

} // namespace
