/*
 * Checks that DiscussionChartCache gives the same chart for a room as the DAO while messages are
 * added, deleted and moved, and that its byte form is restored completely or refused. The cache is
 * told of changes by hand: a test changes the table first, then calls the matching onTextMessage
 * method, then compares. SetUp asks for the charts of both rooms beforehand, so the notifications
 * act on charts the cache already holds.
 */
#include "impl/DiscussionChartCache.h"
#include "TextMessageCacheFixture.h"
#include "serialization/ArgList.h"

using storage_cache_impl::DiscussionChartCache;

namespace {

class DiscussionChartCacheTest : public TextMessageCacheFixture
{
protected:
    void SetUp() override
    {
        TextMessageCacheFixture::SetUp();
        addUser(1);
        addRoom(10);
        addRoom(20);
        // Message 2 replies to message 1 in room 10 and message 3 stands alone in room 20, so each
        // room starts with one top-level message.
        dao()->insertTextMessage(message(1, 1, 10));
        dao()->insertTextMessage(message(2, 1, 10, 1));
        dao()->insertTextMessage(message(3, 1, 20));
        m_charts = std::make_unique<DiscussionChartCache>(dao());
        m_charts->discussionChartByRoomId(10);
        m_charts->discussionChartByRoomId(20);
    }

    void expectBothMatchDao()
    {
        for (const qint64 roomId : {10, 20}) {
            const DiscussionChart actual = m_charts->discussionChartByRoomId(roomId);
            const DiscussionChart expected = dao()->discussionChartByRoomId(roomId);
            EXPECT_EQ(actual, expected) << describe(actual).toStdString() << "\n  expected "
                                        << describe(expected).toStdString();
        }
    }

    std::unique_ptr<DiscussionChartCache> m_charts;
};

TEST_F(DiscussionChartCacheTest, AReplyMakesOnlyATopLevelMessageOfItsRoomItsTopLevelParent)
{
    struct Case
    {
        const char *name;
        TextMessage reply;
    };
    const Case cases[] = {
        {"parent in its own room", message(4, 1, 10, 1)},
        {"parent in another room", message(5, 1, 20, 1)},
        {"parent that is a reply itself", message(6, 1, 10, 2)},
        {"parent that names nothing", message(7, 1, 20, 99)},
    };
    // The replies pile up, so each comparison covers the earlier cases as well as the new one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dao()->insertTextMessage(c.reply);
        m_charts->onTextMessageInserted(c.reply);
        expectBothMatchDao();
    }
    // Its replies stay listed under a deleted parent, as in the table.
    const TextMessage parent = dao()->findTextMessageByTextMessageId(1);
    // The message was read beforehand because onTextMessageDeleted takes the whole message, which
    // the table cannot supply once the row is gone.
    dao()->deleteTextMessageByTextMessageId(1);
    m_charts->onTextMessageDeleted(parent);
    expectBothMatchDao();
    // Moves message 2 from parent 1 in room 10 to parent 3 in room 20, so both charts are
    // affected. Message 6, a reply to 2, stays behind in room 10. The notification takes the new
    // state first and the old one second.
    const TextMessage moved = message(2, 1, 20, 3);
    dao()->updateTextMessage(moved);
    m_charts->onTextMessageUpdated(moved, message(2, 1, 10, 1));
    expectBothMatchDao();
}

TEST_F(DiscussionChartCacheTest, TheByteFormIsTakenWholeOrNotAtAll)
{
    const QByteArray good = m_charts->toByteArray();
    DiscussionChartCache restored(dao());
    ASSERT_TRUE(restored.fromByteArray(good));
    // Checked before any chart is requested, since a request could load a chart that the bytes
    // lacked and so hide the gap.
    EXPECT_EQ(restored.size(), 2);
    for (const qint64 roomId : {10, 20}) {
        EXPECT_EQ(restored.discussionChartByRoomId(roomId),
                  m_charts->discussionChartByRoomId(roomId));
    }

    // Builds the bytes for one room, its id followed by its chart; joining two results gives the
    // form for two rooms.
    auto section = [](qint64 roomId, const QByteArray &chart) {
        ArgList args;
        args.addInt64(roomId);
        args.addByteArray(chart);
        return args.toByteArray();
    };
    const QByteArray chart10 = m_charts->discussionChartByRoomId(10).toByteArray();
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    };
    // In the first case a valid room 10 precedes the bad entry and still must not be taken, and
    // the refusal logs nothing critical. In the last, nine bytes keep the room id at index 0 but
    // cut off the chart, so reading index 1 fails.
    const Case cases[] = {
        {"a null chart", section(10, chart10) + section(20, QByteArray()), {}},
        {"a chart under another room",
         section(20, chart10),
         {QStringLiteral("DiscussionChart of roomId 10 saved under roomId 20")}},
        {"a room id without its chart",
         section(10, chart10).left(9),
         {QStringLiteral("\"Cannot read QByteArray by index 1\"")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(restored.fromByteArray(c.bytes));
        EXPECT_EQ(log.messages(QtCriticalMsg), c.lines);
        EXPECT_EQ(restored.size(), 2) << "left as it was";
    }
}

} // namespace
