#include <QHash>
#include <gtest/gtest.h>

#include "IssueChart.h"
#include "IssueFilter.h"
#include "LocalDataItem.h"
#include "LogCapture.h"
#include "TextMessageBroadcastRecipients.h"
#include "TextMessageProperties.h"
#include "UnreadTextMessagesSummary.h"
#include "serialization/ArgList.h"

namespace {

using IdSet = FlatSet<qint64>;
using Unread = QMap<qint64, FlatSet<qint64>>;

TextMessageProperties issue(const QList<qint64> &assignees,
                            TextMessagePriority priority = TextMessagePriority::Normal,
                            IssueType type = IssueType::Task,
                            IssueStatus status = IssueStatus::Backlog)
{
    TextMessageProperties p;
    p.setIssueAssignees(assignees);
    p.setPriority(priority);
    p.setIssueType(type);
    p.setIssueStatus(status);
    return p;
}

IssueFilter filter(const QList<qint64> &authors, const QList<qint64> &rooms,
                   const QList<qint64> &assignees, const QList<IssueType> &types,
                   const QList<IssueStatus> &statuses, const QList<TextMessagePriority> &priorities,
                   bool includeUnassigned)
{
    return IssueFilter(authors, rooms, assignees, types, statuses, priorities, includeUnassigned);
}

} // namespace

TEST(UnreadTextMessagesSummaryTest, GoldenItemsAndRoundTrip)
{
    const UnreadTextMessagesSummary summary(
        4, Unread({{9, IdSet(QList<qint64> {5})}, {2, IdSet(QList<qint64> {3, 1})}}));
    ArgList expected;
    expected.addInt64(4);
    expected.addInt64(2);
    expected.addInt64Vector({1, 3});
    expected.addInt64(9);
    expected.addInt64Vector({5});
    EXPECT_EQ(summary.toByteArray(), expected.toByteArray());
    const UnreadTextMessagesSummary back
        = UnreadTextMessagesSummary::fromByteArray(summary.toByteArray());
    EXPECT_FALSE(back.isNull());
    EXPECT_EQ(back, summary);
    EXPECT_TRUE(UnreadTextMessagesSummary().toByteArray().isEmpty());
}

TEST(UnreadTextMessagesSummaryTest, ReaderTable)
{
    ArgList duplicates;
    duplicates.addInt64(4);
    duplicates.addInt64(1);
    duplicates.addInt64Vector({5, 3, 5});
    ArgList userOnly;
    userOnly.addInt64(4);
    ArgList lastRoomWithoutList;
    lastRoomWithoutList.addInt64(4);
    lastRoomWithoutList.addInt64(1);
    lastRoomWithoutList.addInt64Vector({1});
    lastRoomWithoutList.addInt64(2);
    ArgList roomTwice;
    roomTwice.addInt64(4);
    roomTwice.addInt64(1);
    roomTwice.addInt64Vector({1});
    roomTwice.addInt64(1);
    roomTwice.addInt64Vector({2});

    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool isNull;
        int criticalLines;
        Unread rooms;
    };
    const Case cases[] = {
        {"empty", QByteArray(), true, 0, {}},
        {"duplicates removed", duplicates.toByteArray(), false, 0,
         Unread({{1, IdSet(QList<qint64> {3, 5})}})},
        {"user id only", userOnly.toByteArray(), false, 0, {}},
        {"last room lacks its list", lastRoomWithoutList.toByteArray(), true, 1, {}},
        {"later entry wins", roomTwice.toByteArray(), false, 0,
         Unread({{1, IdSet(QList<qint64> {2})}})},
        {"no argument list", QByteArray::fromHex("08"), true, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const UnreadTextMessagesSummary s = UnreadTextMessagesSummary::fromByteArray(c.bytes);
        EXPECT_EQ(s.isNull(), c.isNull);
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), c.criticalLines);
        EXPECT_EQ(s.unreadTextMessageIdsByRoomId(), c.rooms);
        if (!c.isNull) {
            EXPECT_EQ(s.userId(), 4);
        }
    }
}

TEST(IssueFilterTest, MatchesTable)
{
    struct Case
    {
        const char *name;
        IssueFilter f;
        qint64 author;
        qint64 room;
        TextMessageProperties p;
        bool passes;
    };
    const Case cases[] = {
        {"empty filter passes all", IssueFilter(), 1, 2, issue({7}), true},
        {"empty filter passes unassigned", IssueFilter(), 1, 2, issue({}), true},
        {"include unassigned alone: no assignees", filter({}, {}, {}, {}, {}, {}, true), 1, 2,
         issue({}), true},
        {"include unassigned alone: assigned", filter({}, {}, {}, {}, {}, {}, true), 1, 2,
         issue({7}), false},
        {"assignee 7: assigned to 7 and 8", filter({}, {}, {7}, {}, {}, {}, false), 1, 2,
         issue({8, 7}), true},
        {"assignee 7: unassigned", filter({}, {}, {7}, {}, {}, {}, false), 1, 2, issue({}), false},
        {"assignee 7: assigned to 8", filter({}, {}, {7}, {}, {}, {}, false), 1, 2, issue({8}),
         false},
        {"both: unassigned", filter({}, {}, {7}, {}, {}, {}, true), 1, 2, issue({}), true},
        {"both: assigned to 7", filter({}, {}, {7}, {}, {}, {}, true), 1, 2, issue({7}), true},
        {"both: assigned to 8", filter({}, {}, {7}, {}, {}, {}, true), 1, 2, issue({8}), false},
        {"author listed", filter({1, 5}, {}, {}, {}, {}, {}, false), 5, 2, issue({}), true},
        {"author not listed", filter({1}, {}, {}, {}, {}, {}, false), 5, 2, issue({}), false},
        {"room not listed", filter({}, {3}, {}, {}, {}, {}, false), 1, 2, issue({}), false},
        {"room listed", filter({}, {3, 2}, {}, {}, {}, {}, false), 1, 2, issue({}), true},
        {"blocker only vs normal",
         filter({}, {}, {}, {}, {}, {TextMessagePriority::Blocker}, false), 1, 2, issue({}), false},
        {"type listed", filter({}, {}, {}, {IssueType::Bug}, {}, {}, false), 1, 2,
         issue({}, TextMessagePriority::Normal, IssueType::Bug), true},
        {"type not listed", filter({}, {}, {}, {IssueType::Bug}, {}, {}, false), 1, 2, issue({}),
         false},
        {"status listed", filter({}, {}, {}, {}, {IssueStatus::Done}, {}, false), 1, 2,
         issue({}, TextMessagePriority::Normal, IssueType::Task, IssueStatus::Done), true},
        {"status not listed", filter({}, {}, {}, {}, {IssueStatus::Done}, {}, false), 1, 2,
         issue({}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f.matches(c.author, c.room, c.p), c.passes);
    }
}

TEST(IssueFilterTest, EqualityAndHash)
{
    const IssueFilter a = filter({1, 2}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done},
                                 {TextMessagePriority::Low}, true);
    const IssueFilter same = filter({1, 2}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done},
                                    {TextMessagePriority::Low}, true);
    EXPECT_TRUE(a == same);
    EXPECT_EQ(qHash(a, 7), qHash(same, 7));
    const IssueFilter others[] = {
        filter({2, 1}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done}, {TextMessagePriority::Low},
               true),
        filter({1, 2}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done}, {TextMessagePriority::Low},
               false),
        filter({1}, {2, 3}, {4}, {IssueType::Bug}, {IssueStatus::Done}, {TextMessagePriority::Low},
               true),
        filter({1, 2}, {3}, {4}, {IssueType::Epic}, {IssueStatus::Done}, {TextMessagePriority::Low},
               true),
        filter({1, 2}, {3}, {4}, {IssueType::Bug}, {IssueStatus::ToDo}, {TextMessagePriority::Low},
               true),
        filter({1, 2}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done}, {TextMessagePriority::High},
               true),
    };
    QHash<IssueFilter, int> cache;
    cache.insert(a, 0);
    for (size_t i = 0; i < std::size(others); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(a == others[i]);
        EXPECT_NE(qHash(a, 0), qHash(others[i], 0));
        cache.insert(others[i], int(i) + 1);
    }
    EXPECT_EQ(cache.size(), 7);
    EXPECT_EQ(cache.value(same, -1), 0);
}

TEST(IssueChartTest, FilledFromPassingIssues)
{
    struct Issue
    {
        qint64 id;
        IssueStatus status;
        qint64 room;
        qint64 author;
        QList<qint64> assignees;
    };
    const Issue issues[] = {
        {10, IssueStatus::InProgress, 1, 5, {7}},
        {11, IssueStatus::InProgress, 2, 5, {}},
        {12, IssueStatus::Done, 1, 6, {7, 8}},
    };
    QHash<IssueStatus, QList<qint64>> byStatus;
    IdSet rooms;
    IdSet authors;
    IdSet assignees;
    for (const Issue &i : issues) {
        byStatus[i.status].append(i.id);
        rooms.insert(i.room);
        authors.insert(i.author);
        for (qint64 a : i.assignees) {
            assignees.insert(a);
        }
    }
    const IssueChart chart(byStatus, rooms.values(), authors.values(), assignees.values());
    EXPECT_EQ(chart.issueIdsByStatus().value(IssueStatus::InProgress), QList<qint64>({10, 11}));
    EXPECT_EQ(chart.issueIdsByStatus().value(IssueStatus::Done), QList<qint64>({12}));
    EXPECT_EQ(chart.issueIdsByStatus().size(), 2);
    EXPECT_EQ(chart.roomIds(), QList<qint64>({1, 2}));
    EXPECT_EQ(chart.authorIds(), QList<qint64>({5, 6}));
    EXPECT_EQ(chart.assigneeIds(), QList<qint64>({7, 8}));
    EXPECT_TRUE(IssueChart().issueIdsByStatus().isEmpty());
    EXPECT_TRUE(IssueChart().roomIds().isEmpty());
}

TEST(LocalDataItemTest, ReadTimestampsForm)
{
    LocalDataItem item(5, LocalDataItemDataType::Undefined, QByteArray("old"));
    item.fromTextMessagesReadTimestamps({{7, 100}, {3, 200}});
    EXPECT_EQ(item.dataType(), LocalDataItemDataType::TextMessagesReadTimestamps);
    EXPECT_EQ(item.localDataItemId(), 5);
    EXPECT_FALSE(item.isNull());
    ArgList expected;
    expected.addInt64Vector({3, 7});
    expected.addInt64Vector({200, 100});
    EXPECT_EQ(item.data(), expected.toByteArray());
    LogCapture log;
    const QMap<qint64, qint64> expectedMap({{7, 100}, {3, 200}});
    EXPECT_EQ(item.dataAsTextMessagesReadTimestamps(), expectedMap);
    EXPECT_EQ(item.toString(),
              QStringLiteral("LocalDataItem[m_dataType.name()=TextMessagesReadTimestamps, "
                             "textMessageIds={3, 7}, readTimestamps={200, 100}]"));
    EXPECT_TRUE(log.messages().isEmpty());

    // The null flag is not changed by filling the data.
    LocalDataItem nullItem;
    nullItem.fromTextMessagesReadTimestamps({});
    EXPECT_TRUE(nullItem.isNull());
    EXPECT_TRUE(nullItem.dataAsTextMessagesReadTimestamps().isEmpty());
}

TEST(LocalDataItemTest, DamagedDataTable)
{
    auto lists = [](const QList<qint64> &ids, const QList<qint64> &times) {
        ArgList args;
        args.addInt64Vector(ids);
        args.addInt64Vector(times);
        return args.toByteArray();
    };
    ArgList wrongFirst;
    wrongFirst.addInt64(1);
    wrongFirst.addInt64Vector({1});
    ArgList one;
    one.addInt64Vector({1});
    ArgList extra;
    extra.addInt64Vector({4, 4});
    extra.addInt64Vector({1, 2});
    extra.addString(QStringLiteral("ignored"));

    const auto type = LocalDataItemDataType::TextMessagesReadTimestamps;
    struct Case
    {
        const char *name;
        LocalDataItem item;
        QString line;
        QMap<qint64, qint64> result;
    };
    const Case cases[] = {
        {"storage cache item",
         LocalDataItem(1, LocalDataItemDataType::StorageCache, QByteArray()),
         QStringLiteral("Wrong data type: \"StorageCache\""),
         {}},
        {"lengths 2 and 3",
         LocalDataItem(1, type, lists({1, 2}, {1, 2, 3})),
         QStringLiteral("Wrong args:"),
         {}},
        {"no argument list",
         LocalDataItem(1, type, QByteArray::fromHex("12ff")),
         QStringLiteral("Wrong args:"),
         {}},
        {"first item no vector",
         LocalDataItem(1, type, wrongFirst.toByteArray()),
         QStringLiteral("Wrong args:"),
         {}},
        {"second item missing",
         LocalDataItem(1, type, one.toByteArray()),
         QStringLiteral("Wrong args:"),
         {}},
        {"id twice keeps first time; extra items ignored",
         LocalDataItem(1, type, extra.toByteArray()), QString(), QMap<qint64, qint64>({{4, 1}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(c.item.dataAsTextMessagesReadTimestamps(), c.result);
        const QStringList lines = log.messages(QtCriticalMsg);
        if (c.line.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty());
        } else {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().startsWith(c.line)) << lines.first().toStdString();
        }
    }
}

TEST(LocalDataItemTest, NullItemAndDebugText)
{
    const LocalDataItem item;
    EXPECT_TRUE(item.isNull());
    EXPECT_EQ(item.localDataItemId(), 0);
    EXPECT_EQ(item.dataType(), LocalDataItemDataType::Undefined);
    EXPECT_TRUE(item.data().isEmpty());
    EXPECT_EQ(item.toString(), QStringLiteral("LocalDataItem[m_dataType.name()=Undefined]"));
    EXPECT_EQ(LocalDataItem(3, LocalDataItemDataType::StorageCache, QByteArray("x")).toString(),
              QStringLiteral("LocalDataItem[m_dataType.name()=StorageCache]"));
}

TEST(TextMessageBroadcastRecipientsTest, RoundTripAndGolden)
{
    const TextMessageBroadcastRecipients r({9, 3, 9}, true, {4}, false);
    ArgList expected;
    expected.addInt64Vector({9, 3, 9});
    expected.addBool(true);
    expected.addInt64Vector({4});
    expected.addBool(false);
    EXPECT_EQ(r.toByteArray(), expected.toByteArray());
    const TextMessageBroadcastRecipients back
        = TextMessageBroadcastRecipients::fromByteArray(r.toByteArray());
    EXPECT_FALSE(back.isNull());
    EXPECT_EQ(back, r);
    EXPECT_EQ(back.userIdsToSendTo(), QList<qint64>({9, 3, 9}));
    EXPECT_EQ(r.toString(),
              QStringLiteral(
                  "TextMessageBroadcastRecipients[m_userIdsToSendTo={9, 3, 9}, "
                  "m_isSendToAllUsers=true, m_roomIdsToSendTo={4}, m_isSendToAllRooms=false]"));
    const TextMessageBroadcastRecipients none;
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(none.toByteArray().isEmpty());
    EXPECT_EQ(none.toString(), QStringLiteral("TextMessageBroadcastRecipients[Null]"));
}

TEST(TextMessageBroadcastRecipientsTest, DamagedFormsReadAsNull)
{
    {
        LogCapture log;
        EXPECT_TRUE(TextMessageBroadcastRecipients::fromByteArray(QByteArray()).isNull());
        EXPECT_TRUE(log.messages().isEmpty());
    }
    ArgList three;
    three.addInt64Vector({1});
    three.addBool(true);
    three.addInt64Vector({2});
    LogCapture log;
    EXPECT_TRUE(TextMessageBroadcastRecipients::fromByteArray(three.toByteArray()).isNull());
    const QList<LogCapture::Entry> entries = log.entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().type, QtCriticalMsg);
    EXPECT_EQ(entries.first().message, QStringLiteral("\"Cannot read bool by index 3\""));
    EXPECT_TRUE(entries.first().function.isEmpty());
}
