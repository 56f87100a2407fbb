/*
 * Checks a bounded cache of issue charts keyed by filter. Charts are compared with the DAO's own
 * answer for an equivalent filter, while size() shows which filters share an entry and when
 * entries are dropped. Messages are reported to the cache after the table write, or without any
 * write where only the dropping is tested. Evictions are proved by counting the issue queries in
 * an SQL trace.
 */
#include "impl/IssueChartCache.h"
#include "TextMessageCacheFixture.h"

#include <functional>

using storage_cache_impl::IssueChartCache;

namespace {

// Has to match the start of the DAO's statement text exactly; if that SQL is reworded,
// issueQueries() counts nothing and the eviction test fails.
const QString kIssueQuery
    = QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE ");

int issueQueries(const storage_test::SqlTrace &trace)
{
    int count = 0;
    for (const QString &statement : trace.statements()) {
        count += statement.startsWith(kIssueQuery) ? 1 : 0;
    }
    return count;
}

// Leaving out roomIds gives an empty list, which the cache treats as every room.
IssueFilter byAuthors(const QList<qint64> &authorIds, const QList<qint64> &roomIds = {})
{
    return IssueFilter(authorIds, roomIds, {}, {}, {}, {}, false);
}

class IssueChartCacheTest : public TextMessageCacheFixture
{
protected:
    void SetUp() override
    {
        TextMessageCacheFixture::SetUp();
        addUser(1);
        addUser(2);
        addRoom(10);
        addRoom(20);
        addRoom(30);
        TextMessageProperties assigned;
        assigned.setIssueAssignees({2});
        // Issues sit in rooms 10 and 20, while room 30 gets only a regular message, so it belongs
        // to "every room" without adding an issue.
        dao()->insertTextMessage(message(1, 1, 10, 0, TextMessageType::Issue, assigned));
        dao()->insertTextMessage(message(2, 2, 20, 0, TextMessageType::Issue));
        dao()->insertTextMessage(message(3, 1, 30));
        m_issues = std::make_unique<IssueChartCache>(dao(), m_view.get());
    }

    std::unique_ptr<IssueChartCache> m_issues;
};

TEST_F(IssueChartCacheTest, AnEmptyRoomListSharesTheEntryOfAllRoomsAscending)
{
    EXPECT_EQ(m_issues->issueChart(IssueFilter()), dao()->issueChart(IssueFilter()));
    // The empty list is resolved to 10, 20, 30 before the lookup, so this finds the entry made by
    // the line above and the size stays 1.
    EXPECT_EQ(m_issues->issueChart(byAuthors({}, {10, 20, 30})), dao()->issueChart(IssueFilter()));
    EXPECT_EQ(m_issues->size(), 1);
    // Room order is part of the key: the reversed list gives an equal chart but takes a second
    // entry.
    EXPECT_EQ(m_issues->issueChart(byAuthors({}, {30, 20, 10})), dao()->issueChart(IssueFilter()));
    EXPECT_EQ(m_issues->size(), 2);
    // A room added later is part of "every room" from then on.
    addRoom(40);
    dao()->insertTextMessage(message(4, 2, 40, 0, TextMessageType::Issue));
    m_issues->onTextMessageInserted(message(4, 2, 40, 0, TextMessageType::Issue));
    EXPECT_EQ(m_issues->issueChart(IssueFilter()), dao()->issueChart(IssueFilter()));
}

TEST_F(IssueChartCacheTest, OnlyAChangeOfAnIssueDropsTheCharts)
{
    struct Case
    {
        const char *name;
        std::function<void(IssueChartCache &)> change;
        bool drops;
    };
    // These messages are never written to the table; the cache decides from the message it is
    // handed alone.
    const TextMessage issue = message(5, 1, 10, 0, TextMessageType::Issue);
    const TextMessage regular = message(5, 1, 10);
    const TextMessage meeting = message(5, 1, 10, 0, TextMessageType::Meeting);
    const Case cases[] = {
        {"regular inserted", [&](IssueChartCache &c) { c.onTextMessageInserted(regular); }, false},
        {"meeting deleted", [&](IssueChartCache &c) { c.onTextMessageDeleted(meeting); }, false},
        {"regular updated", [&](IssueChartCache &c) { c.onTextMessageUpdated(meeting, regular); },
         false},
        {"issue inserted", [&](IssueChartCache &c) { c.onTextMessageInserted(issue); }, true},
        {"issue deleted", [&](IssueChartCache &c) { c.onTextMessageDeleted(issue); }, true},
        {"becomes an issue", [&](IssueChartCache &c) { c.onTextMessageUpdated(issue, regular); },
         true},
        {"stops being an issue",
         [&](IssueChartCache &c) { c.onTextMessageUpdated(regular, issue); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Filled again in every round, as the case before may have emptied the cache. Two filters
        // are used so that dropping just one of them would show as 1 instead of 0.
        m_issues->issueChart(IssueFilter());
        m_issues->issueChart(byAuthors({1}));
        ASSERT_EQ(m_issues->size(), 2);
        c.change(*m_issues);
        EXPECT_EQ(m_issues->size(), c.drops ? 0 : 2);
    }
}

TEST_F(IssueChartCacheTest, TheLeastRecentlyAskedFilterGoesFirst)
{
    const int capacity = IssueChartCache::s_capacity;
    ASSERT_EQ(capacity, 256);
    // Authors 0 to 255 give 256 different filters, which fills the cache exactly without evicting
    // anything.
    for (int i = 0; i < capacity; ++i) {
        m_issues->issueChart(byAuthors({i}));
    }
    m_issues->issueChart(byAuthors({0})); // touched: 1 is now the oldest
    // The 257th filter pushes out author 1, because author 0 was just used again.
    m_issues->issueChart(byAuthors({capacity}));
    EXPECT_EQ(m_issues->size(), capacity);
    storage_test::SqlTrace trace(m_path);
    EXPECT_EQ(m_issues->issueChart(byAuthors({0})),
              dao()->issueChart(byAuthors({0}, {10, 20, 30})));
    EXPECT_EQ(issueQueries(trace), 1) << "only the table's own answer";
    trace.clear();
    // One query comes from the cache, which has to ask again for the evicted filter, and one from
    // the DAO call used for comparison; a hit would leave only the latter.
    EXPECT_EQ(m_issues->issueChart(byAuthors({1})),
              dao()->issueChart(byAuthors({1}, {10, 20, 30})));
    EXPECT_EQ(issueQueries(trace), 2) << "the evicted filter is asked again";
}

TEST_F(IssueChartCacheTest, ManyFiltersStayWithinTheBoundWithRightAnswers)
{
    for (int i = 0; i < 10000; ++i) {
        // The second id is i itself, so all 10000 filters differ and each one is a miss.
        const IssueFilter filter = byAuthors({i % 3, i});
        const IssueChart chart = m_issues->issueChart(filter);
        // Comparing every chart would double the queries; this samples i = 0, 997, 1994 and so on
        // up to 9970.
        if (i % 997 == 0) {
            EXPECT_EQ(chart, dao()->issueChart(filter)) << i;
        }
        ASSERT_LE(m_issues->size(), IssueChartCache::s_capacity);
    }
    EXPECT_EQ(m_issues->size(), IssueChartCache::s_capacity);
    // This filter was used at i = 1 and evicted long ago, so it is computed afresh. Naming an
    // author twice must not change the chart.
    EXPECT_EQ(m_issues->issueChart(byAuthors({1, 1})), dao()->issueChart(byAuthors({1})));
}

} // namespace
