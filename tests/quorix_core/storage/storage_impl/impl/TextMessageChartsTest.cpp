/*
 * Checks the aggregates that TextMessageDao computes from stored rows: discussion charts, issue
 * charts, unread summaries, last-modified maps, checksums and top-level id ranges. The larger
 * tests write messages through the fixture, build the same aggregate in memory from the same list,
 * and compare the two, often as serialized bytes. Literal id lists stand beside those comparisons,
 * so an error common to both paths still shows. The last test cuts reads short through SQLite's
 * progress handler and expects an exception in place of a partial result.
 */
#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "StorageException.h"
#include "StorageTablesFixture.h"
#include "UnreadTextMessagesSummary.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "prime/TimeRange.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <functional>
#include <sqlite3.h>

namespace {

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The byte order is fixed, so the expected digests don't depend on the host: 1 becomes 01 followed
// by seven zero bytes. The uninitialized buffer is fine because qToLittleEndian overwrites all
// eight bytes.
QByteArray littleEndian(qint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The summary checksum written out by hand: SHA-1 over the SHA-1s of the
// pages of (id, last modified) records.
QByteArray expectedChecksum(const QList<QPair<qint64, qint64>> &entries, int pageSize)
{
    // A page size below 1 counts as 1; without the clamp, a size of 0 would never advance the loop
    // below.
    const int perPage = pageSize < 1 ? 1 : pageSize;
    QByteArray digests;
    // Five entries with a page size of 2 give pages of 32, 32 and 16 bytes, so the outer hash
    // covers three 20-byte digests. Entry order changes the result, so callers pass entries by
    // ascending id. With no entries the loop is skipped and the result is the SHA-1 of empty
    // input.
    for (qsizetype first = 0; first < entries.size(); first += perPage) {
        QByteArray records;
        for (qsizetype i = first; i < qMin(entries.size(), first + perPage); ++i)
            records += littleEndian(entries.at(i).first) + littleEndian(entries.at(i).second);
        digests += sha1(records);
    }
    return sha1(digests);
}

// Fixture shared by the tests below: users 1 to 4 and rooms 10 and 20 exist before each one. Room
// 30 is left out on purpose, since several tests query it as a room without messages and the
// unread test adds it itself.
class TextMessageChartsTest : public StorageTablesFixture
{
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base has to be called explicitly, and
        // before any user or room is added.
        StorageTablesFixture::SetUp();
        for (qint64 userId = 1; userId <= 4; ++userId)
            addUser(userId);
        addRoom(10);
        addRoom(20);
    }

    TextMessageDao *dao() { return storage().textMessageDao(); }

    // Builds an issue in memory without storing it. Parent, creation time and last-modified time
    // are all 0, so only the author, room and properties tell issues apart.
    TextMessage issue(qint64 id, qint64 authorId, qint64 roomId, IssueType type, IssueStatus status,
                      TextMessagePriority priority, const QList<qint64> &assignees)
    {
        TextMessageProperties properties;
        properties.setIssueType(type);
        properties.setIssueStatus(status);
        properties.setPriority(priority);
        properties.setIssueAssignees(assignees);
        return message(id, authorId, roomId, 0, 0, 0, TextMessageType::Issue, properties);
    }
};

TEST_F(TextMessageChartsTest, DiscussionChartFromRowsEqualsTheChartBuiltMessageByMessage)
{
    QList<TextMessage> messages;
    // Top-level messages, replies under two of them, one more room.
    // Top-level messages in both rooms; replies under 2 (room 10) and 5
    // (room 20), each in its parent's room.
    for (qint64 id = 1; id <= 40; ++id) {
        qint64 parentId = 0;
        qint64 roomId = id % 5 == 0 ? 20 : 10;
        // From id 11 on, the remainder by 3 overrides the room chosen above. Id 15 starts in room
        // 20 but becomes a reply under 2 in room 10; id 13 goes under 5 in room 20; id 20 has
        // remainder 2 and stays top-level in room 20.
        if (id > 10 && id % 3 == 0) {
            parentId = 2;
            roomId = 10;
        } else if (id > 10 && id % 3 == 1) {
            parentId = 5;
            roomId = 20;
        }
        messages.append(message(id, 1 + id % 4, roomId, parentId, 5000 + 7 * id));
    }
    for (const TextMessage &m : messages)
        addMessage(m);

    // Room 30 has no messages: its chart must still be non-null and serialize like one that was
    // never fed a message.
    for (qint64 roomId : {10, 20, 30}) {
        SCOPED_TRACE(roomId);
        DiscussionChart expected(roomId, {}, {}, {});
        for (const TextMessage &m : messages)
            if (m.roomId() == roomId)
                expected.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(m);
        const DiscussionChart fromRows = dao()->discussionChartByRoomId(roomId);
        EXPECT_FALSE(fromRows.isNull());
        EXPECT_EQ(fromRows.toByteArray(), expected.toByteArray());
    }
    const DiscussionChart chart = dao()->discussionChartByRoomId(20);
    EXPECT_EQ(chart.discussionTextMessageIds(5).values(),
              QList<qint64>({13, 16, 19, 22, 25, 28, 31, 34, 37, 40}));
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), QList<qint64>({5, 10, 20, 35}));
    // Message 10 is top-level with no replies, so being in the chart does not by itself make a
    // discussion.
    EXPECT_FALSE(chart.hasDiscussion(10));
}

TEST_F(TextMessageChartsTest, DiscussionChartKeepsOrphanRepliesAndNegativeParentsAsTopLevel)
{
    addMessage(message(1, 1, 10, -1, 50));
    addMessage(message(2, 1, 20));
    addMessage(message(3, 1, 10, 2, 70)); // parent in another room
    addMessage(message(4, 1, 10, 99, 80)); // parent that does not exist
    // Replies are grouped by their stored parent id whether or not that parent is in this room or
    // exists at all, so 3 and 4 stay under 2 and 99 and are not promoted to top level. Only the
    // parent id of -1 is treated as top-level. Message 2 belongs to room 20, so it has no creation
    // time here.
    const DiscussionChart chart = dao()->discussionChartByRoomId(10);
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), QList<qint64>({1}));
    EXPECT_EQ(chart.discussionTextMessageIds(2).values(), QList<qint64>({3}));
    EXPECT_EQ(chart.discussionTextMessageIds(99).values(), QList<qint64>({4}));
    EXPECT_EQ(chart.createdUtcMillisByTextMessageId(),
              (QMap<qint64, qint64> {{1, 50}, {3, 70}, {4, 80}}));
}

TEST_F(TextMessageChartsTest, IssueChartAgreesWithTheFilterAppliedMessageByMessage)
{
    const QList<TextMessage> issues = {
        issue(1, 1, 10, IssueType::Bug, IssueStatus::ToDo, TextMessagePriority::High, {3}),
        issue(2, 2, 10, IssueType::Task, IssueStatus::Done, TextMessagePriority::Normal, {}),
        issue(3, 1, 20, IssueType::Bug, IssueStatus::ToDo, TextMessagePriority::Low, {4, 3}),
        issue(4, 3, 20, IssueType::Epic, IssueStatus::InProgress, TextMessagePriority::High, {}),
        issue(5, 2, 10, IssueType::Story, IssueStatus::Done, TextMessagePriority::Blocker, {2}),
    };
    for (const TextMessage &m : issues)
        addMessage(m);
    addMessage(message(6, 1, 10)); // regular
    addMessage(message(7, 1, 10, 0, 0, 0, TextMessageType::Meeting)); // meeting
    addMessage(message(8, 1, 10, 0, 0, 0, TextMessageType::Issue));
    // The unreadable blob must not drop the row or fail the scan: issue 8 is expected to behave as
    // an issue with default properties.
    ASSERT_TRUE(exec("UPDATE TEXT_MESSAGE SET PROPERTIES = x'FF' WHERE TEXT_MESSAGE_ID = 8"));

    struct Case
    {
        const char *name;
        IssueFilter filter;
        QList<qint64> ids;
    };
    // An empty list in a filter places no restriction on that field. The final flag adds
    // unassigned issues to the assignee condition: assignee 2 with the flag gives 5 plus the
    // unassigned 2, 4 and 8. With no assignees and the flag off, assignment is ignored, which is
    // why the assigned issue 3 passes the author and room case.
    const Case cases[] = {
        {"everything", IssueFilter(), {1, 2, 3, 4, 5, 8}},
        {"only unassigned", IssueFilter({}, {}, {}, {}, {}, {}, true), {2, 4, 8}},
        {"assignee 3 without unassigned", IssueFilter({}, {}, {3}, {}, {}, {}, false), {1, 3}},
        {"assignee 2 or unassigned", IssueFilter({}, {}, {2}, {}, {}, {}, true), {2, 4, 5, 8}},
        {"author and room", IssueFilter({1}, {20}, {}, {}, {}, {}, false), {3}},
        {"types, statuses, priorities",
         IssueFilter({}, {}, {}, {IssueType::Bug, IssueType::Task},
                     {IssueStatus::ToDo, IssueStatus::Backlog},
                     {TextMessagePriority::High, TextMessagePriority::Normal}, false),
         {1, 8}},
        {"room that has none", IssueFilter({}, {30}, {}, {}, {}, {}, false), {}},
    };
    // Messages 6 and 7 are left out because matches() sees only user, room and properties, not the
    // message type; the chart has to exclude them itself.
    QList<TextMessage> stored = issues;
    stored.append(message(8, 1, 10, 0, 0, 0, TextMessageType::Issue)); // default properties
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QHash<IssueStatus, QList<qint64>> byStatus;
        FlatSet<qint64> rooms, authors, assignees;
        QList<qint64> matched;
        for (const TextMessage &m : stored) {
            if (!c.filter.matches(m.userId(), m.roomId(), m.properties()))
                continue;
            matched.append(m.textMessageId());
            byStatus[m.properties().issueStatus()].append(m.textMessageId());
            rooms.insert(m.roomId());
            authors.insert(m.userId());
            for (qint64 assignee : m.properties().issueAssignees())
                assignees.insert(assignee);
        }
        // Pins the filter to literal ids first; otherwise a wrong matches() could agree with an
        // equally wrong chart.
        EXPECT_EQ(matched, c.ids);
        const IssueChart chart = dao()->issueChart(c.filter);
        EXPECT_EQ(chart,
                  IssueChart(byStatus, rooms.values(), authors.values(), assignees.values()));
    }
    // Issues 1, 3 and 8 match. Assignee 3 occurs in two of them and issue 3 lists {4, 3}, yet the
    // chart reports each id once, in ascending order.
    const IssueChart twoRooms = dao()->issueChart(IssueFilter({1}, {}, {}, {}, {}, {}, false));
    EXPECT_EQ(twoRooms.authorIds(), QList<qint64>({1}));
    EXPECT_EQ(twoRooms.roomIds(), QList<qint64>({10, 20}));
    EXPECT_EQ(twoRooms.assigneeIds(), QList<qint64>({3, 4}));
}

TEST_F(TextMessageChartsTest, UnreadSummaryCoversTheUsersRoomsAndEqualsOneBuiltMessageByMessage)
{
    for (const auto &[userId, roomId] : QList<QPair<qint64, qint64>> {{1, 10}, {1, 20}, {2, 10}})
        storage().userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    addRoom(30);
    QList<TextMessage> messages;
    for (qint64 id = 1; id <= 30; ++id) {
        TextMessageProperties properties;
        if (id % 3 == 0)
            properties.textMessageReadTimestamps().insert(1, 10 * id);
        if (id % 4 == 0)
            properties.textMessageReadTimestamps().insert(2, 10 * id);
        // Multiples of 5 go to room 30, where nobody is a member, so they must appear in no
        // summary. Other odd ids go to room 10 and other even ids to room 20.
        const qint64 roomId = id % 5 == 0 ? 30 : (id % 2 ? 10 : 20);
        messages.append(message(id, 1 + id % 2, roomId, id > 20 ? 1 : 0, 0, 0,
                                TextMessageType::Regular, properties));
    }
    for (const TextMessage &m : messages)
        addMessage(m);
    // Damaged properties read as no read marks at all.
    ASSERT_TRUE(exec("UPDATE TEXT_MESSAGE SET PROPERTIES = x'FF' WHERE TEXT_MESSAGE_ID = 3"));
    // Index 2 holds id 3, which carried a read mark for user 1. Clearing it keeps the in-memory
    // list in step with the damaged row.
    messages[2].properties().textMessageReadTimestamps().clear();

    for (qint64 userId : {1, 2, 3}) {
        SCOPED_TRACE(userId);
        const QList<qint64> memberRooms = userId == 1
            ? QList<qint64> {10, 20}
            : (userId == 2 ? QList<qint64> {10} : QList<qint64> {});
        // A room gets a key only once it has an unread message, so user 3, a member of no room,
        // ends with an empty map. Authorship plays no part: the messages in room 10 are all by
        // user 2 and still count as unread for that user.
        QMap<qint64, FlatSet<qint64>> unread;
        for (const TextMessage &m : messages) {
            if (memberRooms.contains(m.roomId())
                && !m.properties().textMessageReadTimestamps().contains(userId))
                unread[m.roomId()].insert(m.textMessageId());
        }
        const UnreadTextMessagesSummary summary = dao()->unreadTextMessagesSummaryByUserId(userId);
        EXPECT_EQ(summary.toByteArray(), UnreadTextMessagesSummary(userId, unread).toByteArray());
        EXPECT_EQ(summary.userId(), userId);
    }
    EXPECT_TRUE(dao()
                    ->unreadTextMessagesSummaryByUserId(1)
                    .unreadTextMessageIdsByRoomId()
                    .value(10)
                    .contains(3));
    EXPECT_TRUE(
        dao()->unreadTextMessagesSummaryByUserId(3).unreadTextMessageIdsByRoomId().isEmpty());

    // Marking the room read leaves only the message that cannot be marked.
    dao()->setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 1);
    EXPECT_EQ(dao()->unreadTextMessagesSummaryByUserId(2).unreadTextMessageIdsByRoomId(),
              (QMap<qint64, FlatSet<qint64>> {{10, FlatSet<qint64>({3})}}));
}

TEST_F(TextMessageChartsTest, LastModifiedMapsAndChecksumsMatchTheRowsByteForByte)
{
    QList<QPair<qint64, qint64>> room10;
    for (qint64 id = 1; id <= 5; ++id) {
        // Message 4 is a reply, so the map and checksum are shown to cover replies as well as
        // top-level messages.
        addMessage(message(id, 1, 10, id == 4 ? 1 : 0, 0, 9000 - id));
        room10.append({id, 9000 - id});
    }
    addMessage(message(6, 1, 20));

    const EntityIdToLastModifiedMap map = dao()->textMessageIdToLastModifiedMap(10);
    EXPECT_EQ(map.entityIds(), QList<qint64>({1, 2, 3, 4, 5}));
    EXPECT_EQ(map.value(4), 8996);
    // Both ends of an EntityIdRange are inclusive. The room still applies too: room 20 holds only
    // id 6, so the range 1 to 5 finds nothing there.
    EXPECT_EQ(dao()->textMessageIdToLastModifiedMap(10, EntityIdRange(2, 4)).entityIds(),
              QList<qint64>({2, 3, 4}));
    EXPECT_TRUE(dao()->textMessageIdToLastModifiedMap(20, EntityIdRange(1, 5)).isEmpty());

    struct Case
    {
        int pageSize;
        int pages;
    };
    // Five entries at size 2 make three pages, the last one partly filled. Size 0 behaves as size
    // 1, and a size above the entry count gives a single page.
    for (const Case c : {Case {2, 3}, Case {0, 5}, Case {1, 5}, Case {5, 1}, Case {100, 1}}) {
        SCOPED_TRACE(c.pageSize);
        EXPECT_EQ(map.toEntityPageList(c.pageSize).size(), c.pages);
        EXPECT_EQ(dao()->textMessageSummaryChecksum(10, c.pageSize),
                  expectedChecksum(room10, c.pageSize));
    }
    EXPECT_EQ(dao()->textMessageSummaryChecksum(30, 10), sha1(QByteArray()));
    EXPECT_EQ(dao()->textMessageSummaryChecksum(30, 10).size(), 20);

    // Read marks leave it alone; a new last-modified time does not.
    const QByteArray before = dao()->textMessageSummaryChecksum(10, 2);
    dao()->setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 12345);
    EXPECT_EQ(dao()->textMessageSummaryChecksum(10, 2), before);
    TextMessage changed = dao()->findTextMessageByTextMessageId(3);
    changed.setLastModifiedUtcMillis(1);
    dao()->updateTextMessage(changed);
    EXPECT_NE(dao()->textMessageSummaryChecksum(10, 2), before);
}

TEST_F(TextMessageChartsTest, TopLevelIdRangeTakesStartInclusiveEndExclusive)
{
    // Top-level messages 1..5 created at 100, 200, ..., 500; a reply and a
    // parent id of -1 in between never count.
    for (qint64 id = 1; id <= 5; ++id)
        addMessage(message(id, 1, 10, 0, 100 * id));
    addMessage(message(6, 1, 10, 1, 250));
    addMessage(message(7, 1, 10, -1, 250));
    addMessage(message(8, 1, 20, 0, 250));

    struct Case
    {
        const char *name;
        TimeRange range;
        EntityIdRange expected;
    };
    // The result pairs the first top-level id at or after the start with the last one before the
    // end. For 210 to 290 these are 3 and 2, an inverted pair that stands for an empty gap. When
    // either side has no message, the default range comes back: nothing is created before 100, and
    // the exclusive end leaves out message 1 itself.
    const Case cases[] = {
        {"inside", TimeRange(200, 400), EntityIdRange(2, 3)},
        {"start inclusive, end exclusive", TimeRange(100, 500), EntityIdRange(1, 4)},
        {"gap between messages", TimeRange(210, 290), EntityIdRange(3, 2)},
        {"after everything", TimeRange(600, 900), EntityIdRange()},
        {"before everything", TimeRange(0, 100), EntityIdRange()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dao()->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(10, c.range),
                  c.expected);
    }
}

// Interrupts the storage's connection part-way through a long read, so that
// stepping to a later row fails after the statement started well.
class InterruptAfter
{
public:
    InterruptAfter(sqlite3 *handle, int calls)
        : m_handle(handle)
        , m_callsLeft(calls)
    {
        // SQLite calls the handler roughly every 50 virtual machine instructions and keeps the raw
        // pointer to this object, so the object must stay in place and the connection open until
        // the destructor unregisters it. A connection holds just one such handler.
        sqlite3_progress_handler(m_handle, 50, &InterruptAfter::onProgress, this);
    }
    ~InterruptAfter() { sqlite3_progress_handler(m_handle, 0, nullptr, nullptr); }

private:
    static int onProgress(void *context)
    {
        auto *self = static_cast<InterruptAfter *>(context);
        // A non-zero return makes SQLite abort the running statement. With 20 calls allowed, the
        // 21st returns 1, after about 1050 instructions. The counter stays negative, so later
        // calls keep interrupting until the object is destroyed.
        return --self->m_callsLeft < 0 ? 1 : 0;
    }

    sqlite3 *m_handle;
    int m_callsLeft;
};

TEST_F(TextMessageChartsTest, AReadThatStopsOnAnErrorThrowsInsteadOfReturningAShortResult)
{
    // Issues, so that the issue chart's scan finds its first row at once.
    for (qint64 id = 1; id <= 400; ++id)
        addMessage(message(id, 1, 10, id % 7 == 0 ? 1 : 0, 0, 0, TextMessageType::Issue));
    ASSERT_TRUE(storage_test::finishPass(m_path));
    // The progress handler belongs to one connection, so this must be the handle the DAO reads
    // through, or nothing would be interrupted.
    sqlite3 *handle = storage_test::sqliteHandle(m_path);
    ASSERT_NE(handle, nullptr);

    const std::function<void()> reads[] = {
        [this]() { dao()->discussionChartByRoomId(10); },
        [this]() { dao()->textMessageIdToLastModifiedMap(10); },
        [this]() { dao()->textMessageIdToLastModifiedMap(10, EntityIdRange(1, 400)); },
        [this]() { dao()->selectAllTextMessageIds(); },
        [this]() { dao()->issueChart(IssueFilter()); },
        [this]() { dao()->setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 1); },
    };
    int index = 0;
    for (const auto &read : reads) {
        SCOPED_TRACE(index++);
        // Created afresh in each pass, so each read gets the full allowance and the handler is
        // gone before the next one. The 400 rows make the reads long enough to use it up.
        InterruptAfter interrupt(handle, 20);
        EXPECT_THROW(read(), StorageException);
    }
    // Untouched afterwards.
    EXPECT_EQ(dao()->textMessageIdToLastModifiedMap(10).size(), 400);
}

} // namespace
