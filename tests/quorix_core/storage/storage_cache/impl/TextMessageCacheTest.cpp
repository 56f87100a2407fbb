/*
 * Compares the answers of a TextMessageCache, which keeps message data in memory in front of a
 * DAO, with what the DAO itself reads from the same table. The usual path is to fill the cache
 * with holdEverything(), write through the cache or the membership DAO, and let
 * expectAllMatchDao() ask both sides again. Where equal answers prove too little, the tests also
 * look at the SQL that ran, the critical lines logged and the sizes in toString(). Many tests run
 * a list of cases on one cache and one database, so later cases start from the rows that earlier
 * ones left.
 */
#include "FailingTextMessageDao.h"
#include "TextMessageCacheFixture.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <functional>

using storage_cache_impl::TextMessageCache;

namespace {

// As the driver hands them to SQLite, placeholders numbered.
const QString kFindById = QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = :0");

// Statements that read or write rows, without the pass's transaction
// control around them.
QStringList rowStatements(const storage_test::SqlTrace &trace)
{
    QStringList statements;
    for (const QString &statement : trace.statements()) {
        // COMMIT and ROLLBACK are not filtered, so either would show up where the list is compared
        // exactly.
        if (!statement.startsWith(QLatin1String("BEGIN"))
            && !statement.startsWith(QLatin1String("SAVEPOINT"))
            && !statement.startsWith(QLatin1String("RELEASE"))) {
            statements.append(statement);
        }
    }
    return statements;
}

// Seeds three users, two rooms and six messages. User 2 is in both rooms, user 1 in room 10 only
// and user 3 in room 20 only, so the three unread summaries differ.
class TextMessageCacheTest : public TextMessageCacheFixture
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
        join(2, 20);
        join(3, 20);
        // Room 10: 1 with the replies 2 and 3, an issue 4 read by user 2.
        // Room 20: 5, and 6 which user 3 wrote and read.
        addMessage(message(1, 1, 10));
        addMessage(message(2, 2, 10, 1));
        addMessage(message(3, 1, 10, 1));
        addMessage(message(4, 2, 10, 0, TextMessageType::Issue, readBy({2})));
        addMessage(message(5, 2, 20));
        addMessage(message(6, 3, 20, 0, TextMessageType::Regular, readBy({3})));
    }

    // Writes through the DAO, past the cache. Use it before the cache has loaded what the row
    // affects, because entries already held are not told of the row.
    void addMessage(const TextMessage &textMessage) { dao()->insertTextMessage(textMessage); }

    // Asks for ids 1 to 9 although the seed stops at 6, so missing ids are compared too and tests
    // that insert 7 or 8 are covered.
    void expectAllMatchDao()
    {
        expectMatchesDao({1, 2, 3}, {10, 20}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, m_filters);
    }

    // Loads everything the cache and the membership cache can hold.
    void holdEverything()
    {
        // The comparison doubles as the loader: it reads the answers through the cache, which then
        // holds them.
        expectAllMatchDao();
        for (const qint64 roomId : {10, 20}) {
            // With the members of both rooms held, a later insert can find whose unread summaries
            // it touches without a SELECT.
            memberships()->selectUserToRoomRelationsByRoomId(roomId);
        }
    }

    qint64 m_nextId = 100;
    const QList<IssueFilter> m_filters {IssueFilter(),
                                        IssueFilter({}, {20, 10}, {}, {}, {}, {}, false)};
};

// Each write must be turned down after a look at the table, with one critical line and no change
// to rows or memory. The refused insert names another author and room than the stored message 3,
// so an overwrite would show.
TEST_F(TextMessageCacheTest, RefusedWritesLogTheirLineAndLeaveTheTableAlone)
{
    holdEverything();
    struct Case
    {
        const char *name;
        std::function<void(TextMessageCache &)> write;
        QString line;
        QString statementNotRun;
    };
    const Case cases[] = {
        {"insert of an id in use",
         [](TextMessageCache &cache) { cache.insertTextMessage(message(3, 3, 20)); },
         QStringLiteral("TextMessage already exists in database."), QStringLiteral("INSERT")},
        {"update of a missing id",
         [](TextMessageCache &cache) { cache.updateTextMessage(message(9, 1, 10)); },
         QStringLiteral("TextMessage not found in database."), QStringLiteral("UPDATE")},
        {"delete of a missing id",
         [](TextMessageCache &cache) { cache.deleteTextMessageByTextMessageId(9); },
         QStringLiteral("TextMessage not found in database."), QStringLiteral("DELETE")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        storage_test::SqlTrace trace(m_path);
        c.write(cache());
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {c.line});
        for (const QString &statement : trace.statements()) {
            EXPECT_FALSE(statement.startsWith(c.statementNotRun)) << statement.toStdString();
        }
        EXPECT_EQ(dao()->findTextMessageByTextMessageId(3), message(3, 1, 10, 1));
        expectAllMatchDao();
    }
}

// The results are thrown away because holdEverything() has already compared them; what counts is
// that the trace stays empty.
TEST_F(TextMessageCacheTest, MemoryHitsRunNoSql)
{
    holdEverything();
    storage_test::SqlTrace trace(m_path);
    for (const qint64 userId : {1, 2, 3}) {
        cache().unreadTextMessagesSummaryByUserId(userId);
    }
    for (const qint64 roomId : {10, 20}) {
        cache().textMessageIdToLastModifiedMap(roomId);
        cache().textMessageIdToLastModifiedMap(roomId, EntityIdRange(2, 5));
        cache().textMessageSummaryChecksum(roomId, 3);
        cache().textMessageSummaryChecksum(roomId, 50);
        cache().discussionChartByRoomId(roomId);
        cache().selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
    }
    // Stops at 6 because an id without a row is not held: asking for 7 would run a SELECT and fail
    // the test.
    for (qint64 id = 1; id <= 6; ++id) {
        cache().findTextMessageByTextMessageId(id);
    }
    cache().selectTextMessagesByTextMessageIds({6, 1, 3});
    for (const IssueFilter &filter : m_filters) {
        cache().issueChart(filter);
    }
    EXPECT_EQ(trace.statements(), QStringList());
}

// The exact list allows one SELECT for the id check and one INSERT. No reload of summaries, charts
// or maps may follow, so the cache has to work the new reply into what it holds by itself.
TEST_F(TextMessageCacheTest, ANewMessageRunsOnlyTheCheckedInsertWhenEverythingIsHeld)
{
    holdEverything();
    storage_test::SqlTrace trace(m_path);
    cache().insertTextMessage(message(7, 1, 10, 1));
    EXPECT_EQ(
        rowStatements(trace),
        QStringList({kFindById,
                     QStringLiteral("INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, "
                                    "ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, "
                                    "TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, "
                                    "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (:0, "
                                    ":1, :2, :3, :4, :5, :6, :7, :8, :9)")}));
    trace.clear();
    expectAllMatchDao();
}

// The engine looks a new id up right before it inserts; the insert's own
// check may take that answer instead of asking again, but only while nothing
// can have changed it.
TEST_F(TextMessageCacheTest, ANewMessageTakesOnlyTheAnswerJustGivenForItsId)
{
    holdEverything();
    struct Case
    {
        const char *name;
        std::function<void(TextMessageCache &, TextMessageDao *, qint64 id)> between;
        bool refused;
        // SELECTs expected during the insert: 0 when the remembered answer is taken, 1 when the id
        // has to be looked up again.
        int selects;
    };
    const Case cases[] = {
        {"nothing in between", [](TextMessageCache &, TextMessageDao *, qint64) {}, false, 0},
        {"a held message looked up, as a reply's parent is",
         [](TextMessageCache &cache, TextMessageDao *, qint64) {
             cache.findTextMessageByTextMessageId(1);
         },
         false, 0},
        {"another free id looked up",
         [](TextMessageCache &cache, TextMessageDao *, qint64 id) {
             // In this third case id is 104, and 105 is looked up after it. The answer for 104 is
             // then no longer the latest, so the insert must ask again.
             cache.findTextMessageByTextMessageId(id + 1);
         },
         false, 1},
        {"the row written behind the cache, which is then cleared",
         [](TextMessageCache &cache, TextMessageDao *dao, qint64 id) {
             // clear() must drop the remembered answer along with the entries. Otherwise the
             // insert would skip its check and send an INSERT for an id that has a row.
             dao->insertTextMessage(message(id, 2, 20));
             cache.clear();
         },
         true, 1},
        {"the id inserted through the cache",
         [](TextMessageCache &cache, TextMessageDao *, qint64 id) {
             cache.insertTextMessage(message(id, 2, 20));
         },
         true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = m_nextId;
        // Steps by two because one case also looks up id + 1, which the next case must not start
        // on.
        m_nextId += 2;
        EXPECT_TRUE(cache().findTextMessageByTextMessageId(id).isNull());
        c.between(cache(), dao(), id);
        LogCapture log;
        storage_test::SqlTrace trace(m_path);
        cache().insertTextMessage(message(id, 1, 10));
        EXPECT_EQ(rowStatements(trace).filter(QStringLiteral("SELECT")).size(), c.selects);
        EXPECT_EQ(rowStatements(trace).filter(QStringLiteral("INSERT")).size(), c.refused ? 0 : 1);
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  c.refused
                      ? QStringList {QStringLiteral("TextMessage already exists in database.")}
                      : QStringList());
        // The room tells whose row is stored: competing rows go to room 20, the insert under test
        // to room 10.
        EXPECT_EQ(dao()->findTextMessageByTextMessageId(id).roomId(), c.refused ? 20 : 10);
        expectMatchesDao({1, 2, 3}, {10, 20}, {1, 2, 3, 4, 5, 6, id}, m_filters);
    }
}

// The cache has to keep the version that the table stored. Keeping the caller's object instead
// would make later answers differ from the table, even though the difference was logged.
TEST_F(TextMessageCacheTest, AReadBackThatDiffersIsLoggedAndIsWhatTheMemoryFollows)
{
    holdEverything();
    // A lone high surrogate cannot be stored in the UTF-8 column: the row
    // reads back with another text, but the rest of the update is stored.
    const QString unstorable = QStringLiteral("half ") + QChar(0xD800) + QStringLiteral(" pair");
    // Reply 3 of room 10 becomes a top-level issue of room 20, read by user 2. The answers for
    // both rooms must follow, although the update is logged as one that could not be done.
    TextMessage moved(3, 1, 20, 0, TextMessageType::Issue, TextMarkupType::TextPlain, unstorable,
                      readBy({2}), 1003, 9003);
    {
        LogCapture log;
        cache().updateTextMessage(moved);
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList {QStringLiteral("Could not update TextMessage in database.")});
    }
    const TextMessage stored = dao()->findTextMessageByTextMessageId(3);
    ASSERT_FALSE(stored.isNull());
    // Makes sure the case is real: with the text stored unchanged, the comparisons below would say
    // nothing about a differing read-back.
    EXPECT_NE(stored.text(), unstorable);
    EXPECT_EQ(stored.roomId(), 20);
    EXPECT_EQ(stored.lastModifiedUtcMillis(), 9003);
    expectAllMatchDao();

    TextMessage created(8, 3, 20, 5, TextMessageType::Regular, TextMarkupType::TextPlain,
                        unstorable, TextMessageProperties(), 1008, 2008);
    {
        LogCapture log;
        cache().insertTextMessage(created);
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList {QStringLiteral(
                      "TextMessage read back from database differs from the inserted one.")});
    }
    EXPECT_EQ(cache().findTextMessageByTextMessageId(8), dao()->findTextMessageByTextMessageId(8));
    expectAllMatchDao();
}

// The cases run in order on one cache that is not cleared in between. An entry that a write fails
// to adjust stays wrong and shows in the comparison after it.
TEST_F(TextMessageCacheTest, UpdatesAndDeletesKeepEveryAnswerEqualToTheTable)
{
    holdEverything();
    struct Case
    {
        const char *name;
        std::function<void(TextMessageCache &)> write;
    };
    // The second case moves message 1 to room 20 while its reply 3 stays in room 10, which
    // separates parent and reply.
    const Case cases[] = {
        {"reply moves to another parent",
         [](TextMessageCache &cache) { cache.updateTextMessage(message(2, 2, 10, 4)); }},
        {"message moves to another room",
         [](TextMessageCache &cache) { cache.updateTextMessage(message(1, 1, 20)); }},
        {"regular message becomes an issue",
         [](TextMessageCache &cache) {
             cache.updateTextMessage(message(5, 2, 20, 0, TextMessageType::Issue));
         }},
        {"issue becomes a regular message",
         [](TextMessageCache &cache) { cache.updateTextMessage(message(4, 2, 10)); }},
        {"only the last-modified time changes",
         [](TextMessageCache &cache) {
             cache.updateTextMessage(
                 message(6, 3, 20, 0, TextMessageType::Regular, readBy({3}), 7777));
         }},
        {"a reader is added by update",
         [](TextMessageCache &cache) {
             // Keeps the 7777 of the case before, so reader 2 is the single change and the
             // last-modified time gives no hint of it.
             cache.updateTextMessage(
                 message(6, 3, 20, 0, TextMessageType::Regular, readBy({2, 3}), 7777));
         }},
        {"a new reply under a parent of another room",
         [](TextMessageCache &cache) { cache.insertTextMessage(message(7, 3, 20, 1)); }},
        {"a top-level message with replies is deleted",
         [](TextMessageCache &cache) { cache.deleteTextMessageByTextMessageId(1); }},
        {"a new author writes",
         [](TextMessageCache &cache) { cache.insertTextMessage(message(8, 3, 10)); }},
        {"messages are marked read",
         [](TextMessageCache &cache) {
             cache.setTextMessageReadTimestampsByTextMessageIds({2, 5, 8}, 2, 6000);
         }},
        {"a room is marked read",
         [](TextMessageCache &cache) {
             // Room 20 now holds 5, 6 and 7, as 1 has been deleted. User 3 has read 6, which
             // leaves 5 and 7. Message 7 is user 3's own, so writing a message does not mark it
             // read.
             EXPECT_EQ(cache.setReadTimestampsForUnreadTextMessagesInRoom(20, 3, 6100),
                       QList<qint64>({5, 7}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.write(cache());
        expectAllMatchDao();
    }
}

// These writes go to the membership DAO and not to the message cache, which still has to adjust
// the summaries it holds.
TEST_F(TextMessageCacheTest, MembershipChangesReachTheUnreadSummaries)
{
    holdEverything();
    struct Case
    {
        const char *name;
        std::function<void(UserToRoomRelationDao *)> write;
    };
    // The cases add up. Room 10 goes from members 1 and 2 to 1 alone and then to none; room 20
    // goes from 2 and 3 to 1, 2 and 3 and then to none.
    const Case cases[] = {
        {"user 1 joins room 20",
         [](UserToRoomRelationDao *dao) {
             dao->insertUserToRoomRelation(
                 UserToRoomRelation(1, 20, UserToRoomRelationProperties()));
         }},
        {"user 2 leaves room 10",
         [](UserToRoomRelationDao *dao) { dao->deleteUserToRoomRelationByUserIdAndRoomId(2, 10); }},
        {"room 20 loses all members",
         [](UserToRoomRelationDao *dao) { dao->deleteAllUserToRoomRelationsByRoomId(20); }},
        {"user 1 leaves every room",
         [](UserToRoomRelationDao *dao) { dao->deleteAllUserToRoomRelationsByUserId(1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.write(memberships());
        expectAllMatchDao();
        // And the next message still reaches exactly the members.
        cache().insertTextMessage(message(m_nextId++, 3, 20));
        // From the second case on, user 2 writes here without being a member of room 10, so the
        // author's summary must not gain this message.
        cache().insertTextMessage(message(m_nextId++, 2, 10));
        expectAllMatchDao();
    }
}

TEST_F(TextMessageCacheTest, ReadMarksDropOnlyTheMarkedMessagesFromTheHash)
{
    holdEverything();
    cache().setTextMessageReadTimestampsByTextMessageIds({2}, 3, 6000);
    storage_test::SqlTrace trace(m_path);
    EXPECT_EQ(cache()
                  .findTextMessageByTextMessageId(2)
                  .properties()
                  .textMessageReadTimestamps()
                  .readUtcMillis(3),
              6000);
    // One SELECT for message 2, whose held copy the read mark dropped. The lookups of 1 and 3 must
    // leave the count at one.
    EXPECT_EQ(trace.count(kFindById), 1);
    cache().findTextMessageByTextMessageId(1);
    cache().findTextMessageByTextMessageId(3);
    EXPECT_EQ(trace.count(kFindById), 1);

    const QList<qint64> marked = cache().setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 6100);
    // Message 4 is not in the list because it was seeded as read by user 2. Message 2 is, since
    // the mark set above belongs to user 3.
    EXPECT_EQ(marked, QList<qint64>({1, 2, 3}));
    trace.clear();
    for (qint64 id = 1; id <= 4; ++id) {
        EXPECT_EQ(cache().findTextMessageByTextMessageId(id),
                  dao()->findTextMessageByTextMessageId(id));
    }
    // 1, 2 and 3 read again by the cache, then all four by the check.
    EXPECT_EQ(trace.count(kFindById), 3 + 4);
}

// The cache is expected to drop everything rather than adjust single entries: deleting by user 3
// removes message 6 alone, yet what is held for room 10 must go too.
TEST_F(TextMessageCacheTest, BulkDeletesEmptyEverySubCache)
{
    const QString empty = QStringLiteral(
        "TextMessageCache[m_textMessageHash.size()=0, "
        "m_textMessageIdToLastModifiedCache.size()=0, m_unreadTextMessagesSummaryCache.size()=0, "
        "m_textMessageSummaryChecksumCache.size()=0, m_userIdsByRoomIdCache.size()=0, "
        "m_discussionChartCache.size()=0, m_issueChartCache.size()=0]");
    const std::function<void(TextMessageCache &)> deletes[] = {
        [](TextMessageCache &cache) { cache.deleteTextMessagesByUserId(3); },
        [](TextMessageCache &cache) { cache.deleteTextMessagesByRoomId(20); },
        [](TextMessageCache &cache) {
            cache.deleteTextMessagesByRoomIdAndTextMessageIdRange(10, EntityIdRange(2, 3));
        },
    };
    for (const auto &bulkDelete : deletes) {
        holdEverything();
        ASSERT_NE(cache().toString(), empty);
        bulkDelete(cache());
        EXPECT_EQ(cache().toString(), empty);
        expectAllMatchDao();
    }
}

TEST_F(TextMessageCacheTest, ToStringCountsTheTopLevelEntriesOfEachSubCache)
{
    EXPECT_EQ(cache().toString(),
              QStringLiteral("TextMessageCache[m_textMessageHash.size()=0, "
                             "m_textMessageIdToLastModifiedCache.size()=0, "
                             "m_unreadTextMessagesSummaryCache.size()=0, "
                             "m_textMessageSummaryChecksumCache.size()=0, "
                             "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=0, "
                             "m_issueChartCache.size()=0]"));
    holdEverything();
    cache().issueChart(IssueFilter({2}, {}, {}, {}, {}, {}, false));
    // Six messages, as the missing ids 7 to 9 are not held. Checksums are counted by room, so
    // several page sizes of one room make one entry.
    EXPECT_EQ(cache().toString(),
              QStringLiteral("TextMessageCache[m_textMessageHash.size()=6, "
                             "m_textMessageIdToLastModifiedCache.size()=2, "
                             "m_unreadTextMessagesSummaryCache.size()=3, "
                             "m_textMessageSummaryChecksumCache.size()=2, "
                             "m_userIdsByRoomIdCache.size()=2, m_discussionChartCache.size()=2, "
                             "m_issueChartCache.size()=3]"));
}

// A load that throws must pass the exception on and store nothing. An empty entry left behind
// would count as loaded, and later reads would return it instead of asking the DAO.
TEST_F(TextMessageCacheTest, AFailedLoadLeavesNothingThatLaterReadsTakeForData)
{
    FailingTextMessageDao failing(dao());
    TextMessageCache failingCache(&failing, m_view.get());
    struct Case
    {
        // DAO operation to fail, which need not be the cache method called: the checksum case
        // fails textMessageIdToLastModifiedMap, because the cache derives the checksum from that
        // map.
        const char *operation;
        std::function<void(TextMessageCache &)> read;
    };
    const Case cases[] = {
        {"unreadTextMessagesSummaryByUserId",
         [](TextMessageCache &cache) { cache.unreadTextMessagesSummaryByUserId(2); }},
        {"discussionChartByRoomId",
         [](TextMessageCache &cache) { cache.discussionChartByRoomId(10); }},
        {"selectUserIdsWhoCreatedTextMessagesInRoom",
         [](TextMessageCache &cache) { cache.selectUserIdsWhoCreatedTextMessagesInRoom(10); }},
        {"issueChart", [](TextMessageCache &cache) { cache.issueChart(IssueFilter()); }},
        {"textMessageIdToLastModifiedMap",
         [](TextMessageCache &cache) { cache.textMessageIdToLastModifiedMap(10); }},
        {"textMessageIdToLastModifiedMap",
         [](TextMessageCache &cache) { cache.textMessageSummaryChecksum(20, 2); }},
        {"findTextMessageByTextMessageId",
         [](TextMessageCache &cache) { cache.findTextMessageByTextMessageId(4); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        const QString before = failingCache.toString();
        // The failure fires only if the read reaches the DAO. It does, because the reads before it
        // threw and left nothing held.
        failing.failNext(QString::fromLatin1(c.operation));
        EXPECT_THROW(c.read(failingCache), StorageException);
        EXPECT_EQ(failingCache.toString(), before);
    }
    EXPECT_EQ(failingCache.unreadTextMessagesSummaryByUserId(2),
              dao()->unreadTextMessagesSummaryByUserId(2));
    EXPECT_EQ(failingCache.discussionChartByRoomId(10), dao()->discussionChartByRoomId(10));
    EXPECT_EQ(failingCache.selectUserIdsWhoCreatedTextMessagesInRoom(10),
              dao()->selectUserIdsWhoCreatedTextMessagesInRoom(10));
    EXPECT_EQ(failingCache.issueChart(IssueFilter()), dao()->issueChart(IssueFilter()));
    EXPECT_EQ(failingCache.textMessageIdToLastModifiedMap(10),
              dao()->textMessageIdToLastModifiedMap(10));
    EXPECT_EQ(failingCache.textMessageSummaryChecksum(20, 2),
              dao()->textMessageSummaryChecksum(20, 2));
    EXPECT_EQ(failingCache.findTextMessageByTextMessageId(4),
              dao()->findTextMessageByTextMessageId(4));
}

TEST_F(TextMessageCacheTest, AFailedWriteLeavesTheMemoryAsItWas)
{
    FailingTextMessageDao failing(dao());
    TextMessageCache failingCache(&failing, m_view.get());
    struct Case
    {
        const char *operation;
        std::function<void(TextMessageCache &)> write;
    };
    const Case cases[] = {
        {"insertTextMessage",
         [](TextMessageCache &cache) { cache.insertTextMessage(message(7, 1, 10)); }},
        {"updateTextMessage",
         [](TextMessageCache &cache) { cache.updateTextMessage(message(1, 1, 20)); }},
        {"deleteTextMessageByTextMessageId",
         [](TextMessageCache &cache) { cache.deleteTextMessageByTextMessageId(5); }},
        {"setTextMessageReadTimestampsByTextMessageIds",
         [](TextMessageCache &cache) {
             cache.setTextMessageReadTimestampsByTextMessageIds({1, 2}, 1, 6000);
         }},
        {"setReadTimestampsForUnreadTextMessagesInRoom",
         [](TextMessageCache &cache) {
             cache.setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 6000);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        // Fills all sub-caches before the failure is armed, so that the failing write has entries
        // it could damage.
        for (const qint64 userId : {1, 2, 3}) {
            failingCache.unreadTextMessagesSummaryByUserId(userId);
        }
        for (const qint64 roomId : {10, 20}) {
            failingCache.textMessageIdToLastModifiedMap(roomId);
            failingCache.discussionChartByRoomId(roomId);
            failingCache.textMessageSummaryChecksum(roomId, 2);
            failingCache.selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
        }
        failingCache.issueChart(IssueFilter());
        for (qint64 id = 1; id <= 7; ++id) {
            failingCache.findTextMessageByTextMessageId(id);
        }
        // The byte form shows the contents of summaries, discussion charts and checksums, and
        // toString() adds the sizes of the other sub-caches. Neither shows the contents of the
        // last-modified maps, so room 10's map is compared with the DAO below.
        const QByteArray before = failingCache.toByteArray();
        const QString sizesBefore = failingCache.toString();
        failing.failNext(QString::fromLatin1(c.operation));
        EXPECT_THROW(c.write(failingCache), StorageException);
        EXPECT_EQ(failingCache.toString(), sizesBefore);
        EXPECT_EQ(failingCache.toByteArray(), before);
        EXPECT_EQ(failingCache.textMessageIdToLastModifiedMap(10),
                  dao()->textMessageIdToLastModifiedMap(10));
    }
}

// Ids 1 to 10,240 fill the hash, finding 1 again makes it recent, and finding 10,241 pushes out 2.
// After that, 1 costs no SELECT and 2 costs one, plus one for the DAO it is compared with.
TEST_F(TextMessageCacheTest, TheHashKeepsTheRecentlyFoundMessagesOnly)
{
    // Ids 7 to 10,246 more, so 10,241 stored messages are found in a row.
    for (qint64 id = 7; id <= 10246; ++id) {
        addMessage(message(id, 1, 10));
    }
    const int capacity = storage_cache_impl::TextMessageHash::s_capacity;
    // The seeded ids and the size in the text below fit this capacity. With a larger one the loop
    // could run past the last stored id.
    ASSERT_EQ(capacity, 10240);
    for (qint64 id = 1; id <= capacity; ++id) {
        cache().findTextMessageByTextMessageId(id);
    }
    cache().findTextMessageByTextMessageId(1); // touched: 2 is now the oldest
    cache().findTextMessageByTextMessageId(capacity + 1);
    EXPECT_TRUE(cache().toString().startsWith(
        QStringLiteral("TextMessageCache[m_textMessageHash.size()=10240,")));
    storage_test::SqlTrace trace(m_path);
    cache().findTextMessageByTextMessageId(1);
    EXPECT_EQ(trace.count(kFindById), 0);
    EXPECT_EQ(cache().findTextMessageByTextMessageId(2), dao()->findTextMessageByTextMessageId(2));
    EXPECT_EQ(trace.count(kFindById), 2);

    // A missing id is asked every time and never held.
    trace.clear();
    // The remembered answer that an insert may take does not serve a second find, so two lookups
    // run two SELECTs.
    EXPECT_TRUE(cache().findTextMessageByTextMessageId(99999).isNull());
    EXPECT_TRUE(cache().findTextMessageByTextMessageId(99999).isNull());
    EXPECT_EQ(trace.count(kFindById), 2);
}

TEST_F(TextMessageCacheTest, SelectReturnsEachFoundMessageOnceInAscendingId)
{
    // Unsorted, with 6 twice and 99 without a row: the result is 3 and 6, with no gap or null for
    // 99.
    const TextMessageList selected = cache().selectTextMessagesByTextMessageIds({6, 3, 6, 99});
    EXPECT_EQ(selected.textMessageIds(), QList<qint64>({3, 6}));
    EXPECT_EQ(selected, dao()->selectTextMessagesByTextMessageIds({3, 6}));
}

TEST_F(TextMessageCacheTest, TheByteFormCarriesSummariesChartsAndChecksums)
{
    holdEverything();
    const QByteArray bytes = cache().toByteArray();
    ArgReader reader(bytes);
    // The reader moves on with each read, so the three sections must be taken in the order they
    // were written; hasNext() then shows that no fourth follows.
    const QByteArray unread = reader.readByteArray();
    const QByteArray charts = reader.readByteArray();
    const QByteArray checksums = reader.readByteArray();
    EXPECT_FALSE(reader.hasError());
    EXPECT_FALSE(reader.hasNext());
    EXPECT_EQ(ArgReader(unread).readByteArray().isEmpty(), false);

    TextMessageCache restored(dao(), m_view.get());
    ASSERT_TRUE(restored.fromByteArray(bytes));
    EXPECT_EQ(restored.toString(),
              QStringLiteral("TextMessageCache[m_textMessageHash.size()=0, "
                             "m_textMessageIdToLastModifiedCache.size()=0, "
                             "m_unreadTextMessagesSummaryCache.size()=3, "
                             "m_textMessageSummaryChecksumCache.size()=2, "
                             "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=2, "
                             "m_issueChartCache.size()=0]"));
    EXPECT_EQ(restored.toByteArray().size(), bytes.size());
    // Both caches are asked inside the trace, so neither may go to the table. The restored one has
    // no last-modified maps, so its checksums for page sizes 3 and 50 must come from the bytes.
    storage_test::SqlTrace trace(m_path);
    for (const qint64 userId : {1, 2, 3}) {
        EXPECT_EQ(restored.unreadTextMessagesSummaryByUserId(userId),
                  cache().unreadTextMessagesSummaryByUserId(userId));
    }
    for (const qint64 roomId : {10, 20}) {
        EXPECT_EQ(restored.discussionChartByRoomId(roomId),
                  cache().discussionChartByRoomId(roomId));
        for (const int pageSize : {3, 50}) {
            EXPECT_EQ(restored.textMessageSummaryChecksum(roomId, pageSize),
                      cache().textMessageSummaryChecksum(roomId, pageSize));
        }
    }
    EXPECT_EQ(trace.statements(), QStringList());
}

TEST_F(TextMessageCacheTest, AByteFormThatCannotBeReadIsRefused)
{
    holdEverything();
    const QByteArray good = cache().toByteArray();
    ArgReader reader(good);
    const QByteArray unread = reader.readByteArray();
    const QByteArray charts = reader.readByteArray();
    const QByteArray checksums = reader.readByteArray();
    auto payload = [](const QList<QByteArray> &sections) {
        ArgList args;
        for (const QByteArray &section : sections) {
            args.addByteArray(section);
        }
        return args.toByteArray();
    };
    // One summary whose bytes are empty: the section can carry it, but fromByteArray() must not
    // accept it.
    ArgList nullSummary;
    nullSummary.addByteArray(QByteArray());
    ArgList chartUnderAnotherRoom;
    // The chart section pairs a room id with chart bytes. Here the key is 20 while the chart
    // belongs to room 10, and the two must agree.
    chartUnderAnotherRoom.addInt64(20);
    chartUnderAnotherRoom.addByteArray(cache().discussionChartByRoomId(10).toByteArray());
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    };
    // Section indexes in the lines count from 0, so a payload of two sections fails at index 2.
    // The inner quotes belong to the logged text. The null summary is refused without a line.
    const Case cases[] = {
        {"no sections at all",
         QByteArray(),
         {QStringLiteral("\"Cannot read QByteArray by index 0\"")}},
        {"checksums missing",
         payload({unread, charts}),
         {QStringLiteral("\"Cannot read QByteArray by index 2\"")}},
        {"a null summary", payload({nullSummary.toByteArray(), charts, checksums}), {}},
        {"a chart under another room",
         payload({unread, chartUnderAnotherRoom.toByteArray(), checksums}),
         {QStringLiteral("DiscussionChart of roomId 10 saved under roomId 20")}},
        {"cut short",
         good.left(good.size() - 1),
         {QStringLiteral("\"Cannot create ArgList from QByteArray\"")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextMessageCache restored(dao(), m_view.get());
        LogCapture log;
        EXPECT_FALSE(restored.fromByteArray(c.bytes));
        EXPECT_EQ(log.messages(QtCriticalMsg), c.lines);
    }
}

} // namespace

namespace {

TEST_F(TextMessageCacheTest, ARestoredCacheReachesMembersThatHadNothingUnread)
{
    holdEverything();
    // User 3 has read all of room 20, so the byte form has no set for it.
    cache().setReadTimestampsForUnreadTextMessagesInRoom(20, 3, 6000);
    ASSERT_FALSE(
        cache().unreadTextMessagesSummaryByUserId(3).unreadTextMessageIdsByRoomId().contains(20));
    auto restored = std::make_unique<TextMessageCache>(dao(), m_view.get());
    ASSERT_TRUE(restored->fromByteArray(cache().toByteArray()));
    // Has to come before the move, which leaves restored null and gives up the cache held until
    // then. Membership changes must reach the restored one from here on.
    m_view->userToRoomRelationCache()->setMembershipChangeListener(restored.get());
    m_cache = std::move(restored);

    cache().insertTextMessage(message(7, 2, 20));
    // value() gives an empty set for a room without an entry, so {7} proves that the insert
    // created one. The members cannot be taken from the sets already in the summaries.
    EXPECT_EQ(cache().unreadTextMessagesSummaryByUserId(3).unreadTextMessageIdsByRoomId().value(20),
              FlatSet<qint64>({7}));
    cache().insertTextMessage(message(8, 1, 10, 1));
    cache().deleteTextMessageByTextMessageId(5);
    cache().updateTextMessage(message(2, 2, 20));
    expectAllMatchDao();
}

} // namespace
