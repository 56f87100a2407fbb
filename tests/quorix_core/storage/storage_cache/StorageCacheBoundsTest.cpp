/*
 * Checks the upper limits on what the storage cache holds, by asking for more keys than fit and
 * then looking at what is left. Rows mostly go straight into the wrapped storage, the questions go
 * through m_cache, and the answers are compared with those of m_wrapped. What is held is seen in
 * three ways: sizes in the cache's debug text, the number of SQL statements a read causes, and the
 * saved snapshot. A read that causes no statement was answered from memory.
 */
#include "StorageCacheFixture.h"

#include "AttachmentDao.h"
#include "AttachmentList.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "serialization/ArgReader.h"

#include <QRegularExpression>

using namespace storage_cache_test;

namespace {

// What callers' keys can grow is bounded, the least recently used going
// first, and the answers stay those of the tables.
class StorageCacheBoundsTest : public StorageCacheFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the inserts below already use m_cache. User 1 is the
        // author of the rows that addMessages and addAttachments create, and rooms 1 and 2 take
        // the messages.
        StorageCacheFixture::SetUp();
        m_cache->userDao()->insertUser(userRow(1));
        m_cache->roomDao()->insertRoom(roomRow(1));
        m_cache->roomDao()->insertRoom(roomRow(2));
    }

    // Rows straight into the tables, so that only the reads go through the
    // cache.
    void addMessages(qint64 roomId, qint64 firstId, qint64 count,
                     TextMessageType type = TextMessageType::Regular)
    {
        for (qint64 id = firstId; id < firstId + count; ++id)
            m_wrapped->textMessageDao()->insertTextMessage(messageRow(id, 1, roomId, 0, type));
    }

    void addAttachments(qint64 textMessageId, qint64 firstId, qint64 count)
    {
        for (qint64 id = firstId; id < firstId + count; ++id)
            m_wrapped->attachmentDao()->insertAttachment(attachmentRow(id, textMessageId, 1));
    }

    // The number after "name=" in the cache's debug text.
    int held(const QString &name)
    {
        // The names passed in contain dots and parentheses, which must be escaped to match
        // literally. A name that is absent from the text gives an empty capture and so 0.
        const QRegularExpression pattern(QRegularExpression::escape(name)
                                         + QStringLiteral("=(\\d+)"));
        return pattern.match(m_cache->toString()).captured(1).toInt();
    }

    int statementsOf(const std::function<void()> &reads)
    {
        // The trace lives just around the reads, so statements that ran earlier in the test are
        // not counted.
        storage_test::SqlTrace trace(m_path);
        reads();
        return int(trace.statements().size());
    }

    // The page sizes the saved snapshot keeps for the room.
    QList<qint64> savedPageSizes(qint64 roomId)
    {
        // The reads must follow the order of the written items: an Int16, then the payload, whose
        // third byte array holds the rooms. Each room is an id and a byte array of pairs, a page
        // size and its bytes.
        ArgReader record(cacheImpl().toByteArray());
        record.readInt16();
        ArgReader payload(record.readByteArray());
        payload.readByteArray();
        payload.readByteArray();
        ArgReader rooms(payload.readByteArray());
        QList<qint64> pageSizes;
        while (rooms.hasNext()) {
            const qint64 room = rooms.readInt64();
            ArgReader inner(rooms.readByteArray());
            // For another room the loop ends at once and its pairs are passed over, as
            // readByteArray has already consumed them from the outer list.
            while (room == roomId && inner.hasNext()) {
                pageSizes.append(inner.readInt64());
                inner.readByteArray();
            }
        }
        std::sort(pageSizes.begin(), pageSizes.end());
        return pageSizes;
    }
};

TEST_F(StorageCacheBoundsTest, TheMessageHashKeepsTheTenThousandTwoHundredFortyMostRecentlyFound)
{
    // One message more than the hash holds, so that exactly one has to go.
    addMessages(1, 1, 10241);
    TextMessageDao *messages = m_cache->textMessageDao();
    for (qint64 id = 1; id <= 10240; ++id)
        messages->findTextMessageByTextMessageId(id);
    // Found again, the first one is the most recent; the second goes.
    messages->findTextMessageByTextMessageId(1);
    EXPECT_EQ(messages->findTextMessageByTextMessageId(10241),
              m_wrapped->textMessageDao()->findTextMessageByTextMessageId(10241));
    EXPECT_EQ(held("m_textMessageHash.size()"), 10240);
    // The held ids are checked before id 2, because finding 2 puts it back and pushes out another
    // entry.
    EXPECT_EQ(statementsOf([&]() { messages->findTextMessageByTextMessageId(1); }), 0);
    EXPECT_EQ(statementsOf([&]() { messages->findTextMessageByTextMessageId(10241); }), 0);
    EXPECT_EQ(statementsOf([&]() { messages->findTextMessageByTextMessageId(2); }), 1);
    EXPECT_EQ(messages->findTextMessageByTextMessageId(2),
              m_wrapped->textMessageDao()->findTextMessageByTextMessageId(2));
}

TEST_F(StorageCacheBoundsTest, TheAttachmentHashKeepsTheThousandTwentyFourMostRecentlyFound)
{
    addMessages(1, 1, 1);
    addAttachments(1, 1, 1025);
    AttachmentDao *attachments = m_cache->attachmentDao();
    for (qint64 id = 1; id <= 1025; ++id)
        attachments->findAttachmentByAttachmentId(id);
    // Ids 1 to 1025 were found in order, so the last one pushed out id 1 and left 2 to 1025.
    EXPECT_EQ(held("m_hash.size()"), 1024);
    EXPECT_EQ(statementsOf([&]() { attachments->findAttachmentByAttachmentId(1025); }), 0);
    EXPECT_EQ(statementsOf([&]() { attachments->findAttachmentByAttachmentId(1); }), 1);
    EXPECT_EQ(attachments->findAttachmentByAttachmentId(1),
              m_wrapped->attachmentDao()->findAttachmentByAttachmentId(1));
}

TEST_F(StorageCacheBoundsTest, ARoomKeepsSixteenPageSizesAndTheSnapshotNoMore)
{
    addMessages(2, 1, 40);
    TextMessageDao *messages = m_cache->textMessageDao();
    for (int pageSize = 1; pageSize <= 10000; ++pageSize)
        messages->textMessageSummaryChecksum(2, pageSize);
    // Ten thousand page sizes of one room still count as 1 here, so this size does not show the
    // limit per room; the snapshot does.
    EXPECT_EQ(held("m_textMessageSummaryChecksumCache.size()"), 1);
    QList<qint64> expected;
    // The sixteen most recent sizes start at 10000 - 16 + 1 = 9985.
    for (qint64 pageSize = 9985; pageSize <= 10000; ++pageSize)
        expected.append(pageSize);
    EXPECT_EQ(savedPageSizes(2), expected);
    // 3 and 39 have been dropped and must be worked out again, while 10000 is still held.
    for (int pageSize : {3, 39, 10000})
        EXPECT_EQ(messages->textMessageSummaryChecksum(2, pageSize),
                  m_wrapped->textMessageDao()->textMessageSummaryChecksum(2, pageSize))
            << pageSize;
}

TEST_F(StorageCacheBoundsTest, AtMostTwoHundredFiftySixIssueChartsAreKept)
{
    addMessages(2, 1, 20, TextMessageType::Issue);
    m_cache->userDao()->insertUser(userRow(2));
    m_wrapped->textMessageDao()->insertTextMessage(messageRow(21, 2, 2, 0, TextMessageType::Issue));
    TextMessageDao *messages = m_cache->textMessageDao();
    // Just authors 1 and 2 have issues. The charts of the other authors are empty but take up room
    // like any other, which leaves authors 9745 to 10000 in the cache.
    for (qint64 authorId = 1; authorId <= 10000; ++authorId)
        messages->issueChart(IssueFilter({authorId}, {}, {}, {}, {}, {}, false));
    EXPECT_EQ(held("m_issueChartCache.size()"), 256);
    // The charts of 1 and 2 were pushed out long ago and 9999 is still held, so both ways of
    // answering are compared.
    for (qint64 authorId : {1, 2, 9999}) {
        const IssueFilter filter({authorId}, {}, {}, {}, {}, {}, false);
        EXPECT_EQ(messages->issueChart(filter), m_wrapped->textMessageDao()->issueChart(filter))
            << authorId;
    }
}

TEST_F(StorageCacheBoundsTest, TheAttachmentIdsOfTenThousandTwoHundredFortyMessagesAreKept)
{
    addMessages(1, 1, 3);
    addAttachments(2, 1, 3);
    AttachmentDao *attachments = m_cache->attachmentDao();
    // Just messages 1 to 3 exist. Ids without a message are remembered as well, so unknown ids
    // alone could make the map grow without the limit.
    for (qint64 id = 1; id <= 100000; ++id)
        attachments->selectAttachmentsByTextMessageId(id);
    EXPECT_EQ(held("m_textMessageIdToAttachmentIdsMap.size()"), 10240);
    EXPECT_EQ(statementsOf([&]() { attachments->selectAttachmentsByTextMessageId(100000); }), 0);
    // Message 2, the one with attachments, was dropped and is read anew; taking it in again must
    // not lift the size above 10240.
    EXPECT_EQ(QList<Attachment>(attachments->selectAttachmentsByTextMessageId(2)),
              QList<Attachment>(m_wrapped->attachmentDao()->selectAttachmentsByTextMessageId(2)));
    EXPECT_EQ(held("m_textMessageIdToAttachmentIdsMap.size()"), 10240);
}

} // namespace
