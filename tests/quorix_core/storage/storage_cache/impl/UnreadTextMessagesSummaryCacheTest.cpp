#include "impl/UnreadTextMessagesSummaryCache.h"
#include "TextMessageCacheFixture.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

using storage_cache_impl::UnreadTextMessagesSummaryCache;

namespace {

// The summaries in a byte form by user; the order of the items is the
// hash's and means nothing.
QMap<qint64, UnreadTextMessagesSummary> summariesIn(const QByteArray &bytes)
{
    QMap<qint64, UnreadTextMessagesSummary> summaries;
    ArgReader reader(bytes);
    while (reader.hasNext()) {
        const UnreadTextMessagesSummary summary
            = UnreadTextMessagesSummary::fromByteArray(reader.readByteArray());
        summaries.insert(summary.userId(), summary);
    }
    EXPECT_FALSE(reader.hasError());
    return summaries;
}

class UnreadTextMessagesSummaryCacheTest : public TextMessageCacheFixture
{
protected:
    void SetUp() override
    {
        TextMessageCacheFixture::SetUp();
        for (qint64 userId = 1; userId <= 3; ++userId) {
            addUser(userId);
        }
        addRoom(10);
        addRoom(20);
        join(1, 10);
        join(2, 10);
        join(3, 20);
        dao()->insertTextMessage(message(1, 1, 10));
        dao()->insertTextMessage(message(2, 3, 20));
        m_unread = std::make_unique<UnreadTextMessagesSummaryCache>(dao(), m_view.get());
    }

    void holdAll()
    {
        for (const qint64 userId : {1, 2, 3}) {
            m_unread->unreadTextMessagesSummaryByUserId(userId);
        }
    }

    void insert(const TextMessage &textMessage)
    {
        m_unread->prepareRoom(textMessage.roomId());
        dao()->insertTextMessage(textMessage);
        m_unread->onTextMessageInserted(textMessage);
    }

    void expectAllMatchDao()
    {
        for (const qint64 userId : {1, 2, 3}) {
            SCOPED_TRACE(userId);
            const UnreadTextMessagesSummary actual
                = m_unread->unreadTextMessagesSummaryByUserId(userId);
            const UnreadTextMessagesSummary expected
                = dao()->unreadTextMessagesSummaryByUserId(userId);
            EXPECT_EQ(actual, expected) << describe(actual).toStdString() << "\n  expected "
                                        << describe(expected).toStdString();
        }
    }

    std::unique_ptr<UnreadTextMessagesSummaryCache> m_unread;
};

TEST_F(UnreadTextMessagesSummaryCacheTest, ANewMessageReachesTheHeldMembersThatHaveNotReadIt)
{
    holdAll();
    const UnreadTextMessagesSummary outsider = m_unread->unreadTextMessagesSummaryByUserId(3);
    // User 1 wrote and read it; user 2 has not; user 3 is not a member.
    insert(message(3, 1, 10, 0, TextMessageType::Regular, readBy({1})));
    EXPECT_EQ(
        m_unread->unreadTextMessagesSummaryByUserId(2).unreadTextMessageIdsByRoomId().value(10),
        FlatSet<qint64>({1, 3}));
    EXPECT_EQ(m_unread->unreadTextMessagesSummaryByUserId(3), outsider);
    // A message that all room members have read leaves no empty set.
    insert(message(4, 3, 20, 0, TextMessageType::Regular, readBy({3})));
    m_unread->onRoomRead(20, 3);
    dao()->setReadTimestampsForUnreadTextMessagesInRoom(20, 3, 1);
    insert(message(5, 3, 20, 0, TextMessageType::Regular, readBy({3})));
    EXPECT_FALSE(
        m_unread->unreadTextMessagesSummaryByUserId(3).unreadTextMessageIdsByRoomId().contains(20));
    expectAllMatchDao();
}

TEST_F(UnreadTextMessagesSummaryCacheTest, ARoomsMembersAreLookedUpOnceAndOnlyWhileSomeoneIsHeld)
{
    auto countMembersQueries = [&](const storage_test::SqlTrace &trace) {
        int count = 0;
        for (const QString &statement : trace.statements()) {
            count += statement.contains(QLatin1String("FROM USER_TO_ROOM_RELATION")) ? 1 : 0;
        }
        return count;
    };
    storage_test::SqlTrace trace(m_path);
    m_unread->prepareRoom(10);
    EXPECT_EQ(trace.statements(), QStringList()) << "nobody held";
    m_unread->unreadTextMessagesSummaryByUserId(2);
    trace.clear();
    m_unread->prepareRoom(10);
    m_unread->prepareRoom(10);
    EXPECT_EQ(countMembersQueries(trace), 1);
    trace.clear();
    // A user held later joins the known room list without a lookup.
    m_unread->unreadTextMessagesSummaryByUserId(1);
    trace.clear();
    insert(message(3, 2, 10));
    EXPECT_EQ(countMembersQueries(trace), 0);
    expectAllMatchDao();
}

TEST_F(UnreadTextMessagesSummaryCacheTest, ReadMarksRemoveOnlyWhatTheUserRead)
{
    holdAll();
    insert(message(3, 2, 10));
    insert(message(4, 2, 10));
    struct Case
    {
        const char *name;
        std::function<void()> mark;
    };
    const Case cases[] = {
        {"two messages by id",
         [&] {
             dao()->setTextMessageReadTimestampsByTextMessageIds({1, 3, 2}, 1, 6000);
             m_unread->onTextMessagesRead(1, {1, 3, 2});
         }},
        {"a room without unread messages",
         [&] {
             dao()->setReadTimestampsForUnreadTextMessagesInRoom(20, 1, 6000);
             m_unread->onRoomRead(20, 1);
         }},
        {"the whole room",
         [&] {
             dao()->setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 6000);
             m_unread->onRoomRead(10, 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.mark();
        expectAllMatchDao();
    }
}

TEST_F(UnreadTextMessagesSummaryCacheTest, TheByteFormIsTakenWholeOrNotAtAll)
{
    holdAll();
    insert(message(3, 2, 10));
    const QByteArray good = m_unread->toByteArray();
    UnreadTextMessagesSummaryCache restored(dao(), m_view.get());
    ASSERT_TRUE(restored.fromByteArray(good));
    EXPECT_EQ(restored.size(), 3);
    EXPECT_EQ(summariesIn(restored.toByteArray()), summariesIn(good));
    EXPECT_EQ(summariesIn(good).size(), 3);
    storage_test::SqlTrace trace(m_path);
    for (const qint64 userId : {1, 2, 3}) {
        EXPECT_EQ(restored.unreadTextMessagesSummaryByUserId(userId),
                  m_unread->unreadTextMessagesSummaryByUserId(userId));
    }
    EXPECT_EQ(trace.statements(), QStringList());

    ArgList withNullSummary;
    withNullSummary.addByteArray(
        UnreadTextMessagesSummary(7, {{10, FlatSet<qint64>({1})}}).toByteArray());
    withNullSummary.addByteArray(QByteArray());
    ArgList withInt;
    withInt.addInt64(7);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a null summary after a good one", withNullSummary.toByteArray(), {}},
        {"an item that is no byte array",
         withInt.toByteArray(),
         {QStringLiteral("\"Cannot read QByteArray by index 0\"")}},
        {"cut short",
         good.left(good.size() - 3),
         {QStringLiteral("\"Cannot create ArgList from QByteArray\"")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(restored.fromByteArray(c.bytes));
        EXPECT_EQ(log.messages(QtCriticalMsg), c.lines);
        EXPECT_EQ(summariesIn(restored.toByteArray()), summariesIn(good)) << "left as it was";
    }
    ASSERT_TRUE(restored.fromByteArray(QByteArray()));
    EXPECT_EQ(restored.size(), 0);
}

} // namespace
