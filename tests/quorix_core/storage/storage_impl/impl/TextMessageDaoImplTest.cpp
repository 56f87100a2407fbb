/*
 * Exercises the text message DAO against an SQLite database, from the table's schema to reading,
 * changing, deleting and marking messages as read. A test fills the table through addMessage() on
 * top of the users and rooms made in SetUp(), calls the DAO, and then compares its answer with the
 * expected ids or fields. Plain SQL through rows() and exec() serves where the DAO would hide the
 * stored form or could not produce it, such as a damaged PROPERTIES value.
 */
#include "EntityIdRange.h"
#include "StorageException.h"
#include "StorageTablesFixture.h"
#include "TextMessageList.h"

#include <LogCapture.h>

#include <QSqlQuery>

namespace {

class TextMessageDaoImplTest : public StorageTablesFixture
{
protected:
    // Messages refer to a user and a room by foreign key, so users 1 and 2 and rooms 10 and 20
    // must exist before a test stores one. Ids 99 and 30 are left out here and serve below as
    // unknown ones; adding them would break those checks.
    void SetUp() override
    {
        StorageTablesFixture::SetUp();
        addUser(1);
        addUser(2);
        addRoom(10);
        addRoom(20);
    }

    TextMessageDao *dao() { return storage().textMessageDao(); }
};

TEST_F(TextMessageDaoImplTest, SchemaHasItsColumnsInOrderAndBothIndexes)
{
    // cid is the position of a column in the table, so this fixes the order of the columns as well
    // as their names.
    EXPECT_EQ(rows("SELECT name FROM pragma_table_info('TEXT_MESSAGE') ORDER BY cid"),
              QStringList({"TEXT_MESSAGE_ID", "USER_ID", "ROOM_ID", "PARENT_TEXT_MESSAGE_ID",
                           "TEXT_MESSAGE_TYPE", "TEXT_MARKUP_TYPE", "TEXT_MESSAGE_TEXT",
                           "PROPERTIES", "CREATED_UTC_MILLIS", "LAST_MODIFIED_UTC_MILLIS"}));
    // SQLite also lists the indexes it makes itself for constraints, with a NULL sql; the
    // condition leaves just the ones created by a CREATE INDEX statement.
    EXPECT_EQ(rows("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = "
                   "'TEXT_MESSAGE' AND sql IS NOT NULL ORDER BY name"),
              QStringList({"IDX_TEXT_MESSAGE_ROOM_ID", "IDX_TEXT_MESSAGE_USER_ID"}));
}

TEST_F(TextMessageDaoImplTest, InsertedMessageReadsBackWithEveryField)
{
    // The second call gives 2 although no message was stored in between, so the ids do not depend
    // on the rows in the table.
    EXPECT_EQ(dao()->nextTextMessageId(), 1);
    EXPECT_EQ(dao()->nextTextMessageId(), 2);

    TextMessageProperties properties;
    properties.setPriority(TextMessagePriority::High);
    properties.setIssueType(IssueType::Bug);
    properties.setIssueStatus(IssueStatus::InProgress);
    properties.setIssueAssignees({2, 1});
    properties.textMessageReadTimestamps().insert(2, 77);
    // Parent 3 has no row, and the insert still succeeds: unlike author and room, a parent need
    // not exist. The text mixes characters of two, three and four UTF-8 bytes, the last being a
    // surrogate pair in a QString.
    const TextMessage stored(5, 1, 10, 3, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                             QStringLiteral("Grüße, 世界 🙂"), properties, 111, 222);
    addMessage(stored);

    EXPECT_EQ(dao()->findTextMessageByTextMessageId(5), stored);
    EXPECT_TRUE(dao()->findTextMessageByTextMessageId(6).isNull());
    // The text is kept as UTF-8 bytes in a BLOB value.
    EXPECT_EQ(
        rows("SELECT typeof(TEXT_MESSAGE_TEXT), hex(TEXT_MESSAGE_TEXT) FROM TEXT_MESSAGE"),
        QStringList {"blob|" + QString::fromLatin1(stored.text().toUtf8().toHex().toUpper())});

    // A TEXT value written by another program reads back the same way.
    ASSERT_TRUE(exec("UPDATE TEXT_MESSAGE SET TEXT_MESSAGE_TEXT = 'Grüße, 世界 🙂'"));
    EXPECT_EQ(dao()->findTextMessageByTextMessageId(5).text(), stored.text());

    // Apart from the id, each field differs from the stored message, the creation time included
    // (111 becomes 5), so a column forgotten in the UPDATE would keep its old value. The count of
    // 1 afterwards shows that the row was changed and not added again.
    TextMessage changed(5, 2, 20, 0, TextMessageType::Meeting, TextMarkupType::TextHtml,
                        QStringLiteral("new"), TextMessageProperties(), 5, 6);
    dao()->updateTextMessage(changed);
    EXPECT_EQ(dao()->findTextMessageByTextMessageId(5), changed);
    EXPECT_EQ(dao()->textMessageCount(), 1);
}

TEST_F(TextMessageDaoImplTest, ForeignKeysRefuseUnknownAuthorsAndRoomsAndGuardTheRoom)
{
    // A refused insert leaves no row behind, which is why id 1 can be used again for the message
    // that succeeds.
    EXPECT_THROW(addMessage(message(1, 99, 10)), StorageException);
    EXPECT_THROW(addMessage(message(1, 1, 99)), StorageException);
    addMessage(message(1, 1, 10));
    EXPECT_THROW(dao()->updateTextMessage(message(1, 1, 99)), StorageException);
    // Deleting a room or a user does not cascade to messages; it fails while one still refers to
    // it. Hence the order below: first the messages of the room, then the room and its author.
    EXPECT_THROW(storage().roomDao()->deleteRoomByRoomId(10), StorageException);
    EXPECT_THROW(storage().userDao()->deleteUserByUserId(1), StorageException);
    dao()->deleteTextMessagesByRoomId(10);
    storage().roomDao()->deleteRoomByRoomId(10);
    storage().userDao()->deleteUserByUserId(1);
    EXPECT_EQ(dao()->textMessageCount(), 0);
}

TEST_F(TextMessageDaoImplTest, LookupsAndIdListsFollowAuthorsRoomsAndParents)
{
    addMessage(message(1, 1, 10));
    addMessage(message(2, 2, 10));
    addMessage(message(3, 1, 10, 1));
    addMessage(message(4, 1, 20));
    addMessage(message(5, 2, 10, -1));
    addMessage(message(6, 2, 10, 2));

    // User 1 wrote 1 and 3 in room 10; the reply 3 counts here, and 4 lies in another room. The
    // top-level lookup further down skips replies, so in room 10 it passes over 6, which answers
    // 2, and finds 5.
    EXPECT_EQ(dao()->lastTextMessageByUserIdAndRoomId(1, 10).textMessageId(), 3);
    // No match is reported as a null message, not as an exception.
    EXPECT_TRUE(dao()->lastTextMessageByUserIdAndRoomId(2, 20).isNull());
    // Every parent id below 1 counts as top-level here.
    EXPECT_EQ(dao()->lastTopLevelTextMessageInRoom(10).textMessageId(), 5);
    EXPECT_EQ(dao()->lastTopLevelTextMessageInRoom(20).textMessageId(), 4);
    EXPECT_TRUE(dao()->lastTopLevelTextMessageInRoom(30).isNull());

    EXPECT_EQ(dao()->selectAllTextMessageIds(), QList<qint64>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dao()->selectTextMessageIdsByUserId(1), QList<qint64>({1, 3, 4}));
    EXPECT_EQ(dao()->selectTextMessageIdsByUserIdAndRoomId(2, 10), QList<qint64>({2, 5, 6}));
    // An author is listed once, however many messages he wrote: user 1 has two in this room and
    // user 2 has three.
    EXPECT_EQ(dao()->selectUserIdsWhoCreatedTextMessagesInRoom(10), QList<qint64>({1, 2}));
    EXPECT_EQ(dao()->selectUserIdsWhoCreatedTextMessagesInRoom(30), QList<qint64>());
}

TEST_F(TextMessageDaoImplTest, RepliesInOtherRoomsAreFoundByTheirParent)
{
    addMessage(message(1, 1, 10));
    addMessage(message(2, 2, 10, 1)); // same room
    addMessage(message(3, 1, 20, 1)); // another room
    addMessage(message(4, 2, 20, 3)); // same room as its parent, a reply
    addMessage(message(5, 2, 10, 4)); // back in the first room
    addMessage(message(6, 2, 20, 1));
    addMessage(message(7, 2, 20, 99)); // its parent is gone
    addMessage(message(8, 2, 20, -1));

    // The map goes from parent id to reply ids. Messages 3 and 6 answer 1 from room 20, and 5
    // answers 4 from room 10. Messages 2 and 4 share their parent's room, 7 has no parent row to
    // compare rooms with, and 8 is top-level.
    EXPECT_EQ(dao()->replyIdsInOtherRoomsByParentId(),
              (QMap<qint64, QList<qint64>> {{1, {3, 6}}, {4, {5}}}));
}

TEST_F(TextMessageDaoImplTest, LatestMessagesComeAscendingAndHonourTheLimit)
{
    // Message 4 goes to room 20, which leaves 1, 2, 3, 5 and 6 in room 10.
    for (qint64 id = 1; id <= 6; ++id)
        addMessage(message(id, 1, id == 4 ? 20 : 10));

    struct Case
    {
        const char *name;
        // Exclusive lower bound: with 2, the first message that can be returned is 3.
        qint64 afterId;
        int count;
        QList<qint64> ids;
    };
    // The limit counts from the newest end, but the result is ascending: of 1, 2, 3, 5, 6 a count
    // of 2 gives 5, 6 and not 1, 2.
    const Case cases[] = {
        {"newest two", 0, 2, {5, 6}}, {"above an id", 2, 10, {3, 5, 6}},
        {"count zero", 0, 0, {}},     {"negative count means no limit", 1, -1, {2, 3, 5, 6}},
        {"nothing above", 6, 5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dao()->selectLatestTextMessagesInRoom(10, c.afterId, c.count).textMessageIds(),
                  c.ids);
    }
}

TEST_F(TextMessageDaoImplTest, DeletesByIdAuthorRoomAndInclusiveRange)
{
    // Odd ids belong to user 1 and even ones to user 2; 1 to 6 are in room 10, 7 and 8 in room 20.
    for (qint64 id = 1; id <= 8; ++id)
        addMessage(message(id, id % 2 ? 1 : 2, id <= 6 ? 10 : 20));
    dao()->deleteTextMessagesByRoomIdAndTextMessageIdRange(10, EntityIdRange(2, 4));
    EXPECT_EQ(dao()->selectAllTextMessageIds(), QList<qint64>({1, 5, 6, 7, 8}));
    // Ids of another room inside the range stay.
    dao()->deleteTextMessagesByRoomIdAndTextMessageIdRange(10, EntityIdRange(6, 8));
    EXPECT_EQ(dao()->selectAllTextMessageIds(), QList<qint64>({1, 5, 7, 8}));
    dao()->deleteTextMessageByTextMessageId(5);
    // Deleting an id that has no row is not an error.
    dao()->deleteTextMessageByTextMessageId(99);
    // Of user 1's messages 1 and 7 are left by now, one in each room; deleting by author takes
    // both and leaves 8.
    dao()->deleteTextMessagesByUserId(1);
    EXPECT_EQ(dao()->selectAllTextMessageIds(), QList<qint64>({8}));
}

TEST_F(TextMessageDaoImplTest, IdListSelectionsTakeEmptyAndRepeatedLists)
{
    addMessage(message(1, 1, 10, 0, 0, 0, TextMessageType::Issue));
    addMessage(message(2, 1, 10));
    addMessage(message(3, 1, 20, 0, 0, 0, TextMessageType::Issue));
    addMessage(message(4, 1, 30 - 10, 0, 0, 0, TextMessageType::Meeting));

    // Makes the comparison independent of the order of the result. Sorting does not drop
    // duplicates, so {1, 3} for the list {3, 1, 3, 99} also shows that a repeated id yields one
    // message and an unknown one yields none.
    auto sorted = [](QList<qint64> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(dao()->selectTextMessagesByTextMessageIds({3, 1, 3, 99}).textMessageIds()),
              QList<qint64>({1, 3}));
    // An empty list selects nothing; it must neither fail nor mean "no restriction".
    EXPECT_TRUE(dao()->selectTextMessagesByTextMessageIds({}).isEmpty());
    EXPECT_EQ(
        sorted(dao()
                   ->selectTextMessagesByRoomIdsAndTextMessageType({10, 20}, TextMessageType::Issue)
                   .textMessageIds()),
        QList<qint64>({1, 3}));
    EXPECT_EQ(dao()
                  ->selectTextMessagesByRoomIdsAndTextMessageType({20}, TextMessageType::Meeting)
                  .textMessageIds(),
              QList<qint64>({4}));
    EXPECT_TRUE(
        dao()->selectTextMessagesByRoomIdsAndTextMessageType({}, TextMessageType::Issue).isEmpty());
}

TEST_F(TextMessageDaoImplTest, MarkingReadKeepsOtherFieldsAndTheLastModifiedTime)
{
    TextMessageProperties properties;
    properties.setIssueAssignees({2});
    properties.textMessageReadTimestamps().insert(2, 50);
    addMessage(message(1, 1, 10, 0, 0, 0, TextMessageType::Issue, properties));
    addMessage(message(2, 2, 10));
    addMessage(message(3, 2, 20));

    // The unknown id 99 is passed over and does not stop the ids after it. The next call shows
    // that this form overwrites an earlier time: 500 becomes 600.
    dao()->setTextMessageReadTimestampsByTextMessageIds({1, 99, 2}, 1, 500);
    dao()->setTextMessageReadTimestampsByTextMessageIds({1}, 1, 600);
    const TextMessage first = dao()->findTextMessageByTextMessageId(1);
    EXPECT_EQ(first.properties().textMessageReadTimestamps().readUtcMillis(1), 600);
    EXPECT_EQ(first.properties().textMessageReadTimestamps().readUtcMillis(2), 50);
    EXPECT_EQ(first.properties().issueAssignees(), QList<qint64>({2}));
    // Messages built with zero times carry 2000 plus their id here, so 2001 is the untouched
    // value.
    EXPECT_EQ(first.lastModifiedUtcMillis(), 2001);

    // Only what the user had not read yet, in this room only.
    EXPECT_EQ(dao()->setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 700), QList<qint64>({2}));
    // Message 2 was marked by the call before, so nothing is unread now, and its time stays 700 as
    // checked below.
    EXPECT_EQ(dao()->setReadTimestampsForUnreadTextMessagesInRoom(10, 2, 800), QList<qint64>());
    EXPECT_EQ(dao()
                  ->findTextMessageByTextMessageId(1)
                  .properties()
                  .textMessageReadTimestamps()
                  .readUtcMillis(2),
              50);
    EXPECT_EQ(dao()
                  ->findTextMessageByTextMessageId(2)
                  .properties()
                  .textMessageReadTimestamps()
                  .readUtcMillis(2),
              700);
    EXPECT_FALSE(
        dao()->findTextMessageByTextMessageId(3).properties().textMessageReadTimestamps().contains(
            2));
    EXPECT_EQ(rows("SELECT LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID"),
              QStringList({"2001", "2002", "2003"}));
}

TEST_F(TextMessageDaoImplTest, MarkingReadSkipsARowWhosePropertiesCannotBeRead)
{
    addMessage(message(1, 1, 10));
    addMessage(message(2, 1, 10));
    addMessage(message(3, 1, 10));
    // Not a key-value record: a tag byte no reader accepts.
    ASSERT_TRUE(exec("UPDATE TEXT_MESSAGE SET PROPERTIES = x'FF0102' WHERE TEXT_MESSAGE_ID = 2"));
    // An empty value is an empty record and may be rewritten.
    ASSERT_TRUE(exec("UPDATE TEXT_MESSAGE SET PROPERTIES = NULL WHERE TEXT_MESSAGE_ID = 3"));

    {
        // The block ends this capture before the second one begins, so each count covers one DAO
        // call.
        LogCapture log;
        dao()->setTextMessageReadTimestampsByTextMessageIds({1, 2, 3}, 2, 900);
        EXPECT_EQ(log.count("Cannot parse PROPERTIES"), 1);
        EXPECT_TRUE(
            log.messages(QtCriticalMsg)
                .contains("Cannot parse PROPERTIES, read timestamp not set for textMessageId: 2"));
    }
    EXPECT_EQ(rows("SELECT hex(PROPERTIES) FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = 2"),
              QStringList {"FF0102"});
    EXPECT_TRUE(
        dao()->findTextMessageByTextMessageId(1).properties().textMessageReadTimestamps().contains(
            2));
    EXPECT_TRUE(
        dao()->findTextMessageByTextMessageId(3).properties().textMessageReadTimestamps().contains(
            2));

    // The room-wide form neither rewrites nor reports the damaged row.
    LogCapture log;
    // User 1 has read none of the three yet. Message 2 is missing from the returned ids, and its
    // unreadable value is logged once.
    EXPECT_EQ(dao()->setReadTimestampsForUnreadTextMessagesInRoom(10, 1, 950),
              QList<qint64>({1, 3}));
    EXPECT_EQ(log.count("Cannot parse PROPERTIES"), 1);
    EXPECT_EQ(rows("SELECT hex(PROPERTIES) FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = 2"),
              QStringList {"FF0102"});
}

TEST_F(TextMessageDaoImplTest, FailuresNameTheOperation)
{
    // The exception's fields are checked, which EXPECT_THROW cannot do; FAIL() keeps the test from
    // passing when nothing is thrown.
    try {
        addMessage(message(1, 99, 10));
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_where.startsWith("storage_impl::TextMessageDaoImpl::insertTextMessage:"))
            << e.m_where.toStdString();
        EXPECT_TRUE(e.m_what.contains("FOREIGN KEY")) << e.m_what.toStdString();
    }
}

} // namespace
