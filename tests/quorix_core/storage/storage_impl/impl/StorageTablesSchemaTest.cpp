/*
 * Pins down the layout of the database tables and the exact SQL their access objects send. The
 * first tests read the schema back from SQLite: columns, stored creation statements and indexes
 * restored on reopening. The last one calls the operations one by one from a table of cases,
 * records what SQLite receives on the storage's connection, and compares it with the expected list
 * after cutting transaction statements and unifying placeholders. Its cases share one small data
 * set and run in table order, so a row written by one is there for the next.
 */
#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentList.h"
#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "RoomList.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "StorageTablesFixture.h"
#include "TextMessageList.h"
#include "UnreadTextMessagesSummary.h"
#include "UserSessionSnapshot.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"
#include "impl/LocalDataItemDaoImpl.h"
#include "prime/TimeRange.h"

#include <QRegularExpression>
#include <functional>

namespace {

using StorageTablesSchemaTest = StorageTablesFixture;

// Column order is part of the comparison because the names are read by cid, the position SQLite
// gives each column in its table. A column moved, renamed, added or dropped in these five tables
// fails here.
TEST_F(StorageTablesSchemaTest, EveryTableHasItsColumnsInOrder)
{
    struct Case
    {
        const char *table;
        QStringList columns;
    };
    const Case cases[] = {
        {"ROOM",
         {"ROOM_ID", "ROOM_TYPE", "ROOM_NAME", "PROPERTIES", "CREATED_UTC_MILLIS",
          "LAST_MODIFIED_UTC_MILLIS"}},
        {"USER_TO_ROOM_RELATION", {"USER_ID", "ROOM_ID", "PROPERTIES"}},
        {"LOCAL_DATA_ITEM", {"LOCAL_DATA_ITEM_ID", "DATA_TYPE", "DATA"}},
        {"SERVER_PROPERTY", {"TYPE", "DATA"}},
        {"USER_SESSION_SNAPSHOT",
         {"USER_SESSION_ID", "USER_ID", "PROPERTIES", "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid")
                           .arg(QLatin1String(c.table))),
                  c.columns);
    }
    // The whole list of tables is compared, so an extra one fails as well as a missing one. A
    // table declared with AUTOINCREMENT would make SQLite add its sqlite_sequence table, and that
    // would show up here too.
    EXPECT_EQ(
        rows("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"),
        QStringList({"ATTACHMENT", "ATTACHMENT_DOWNLOAD_TASK", "ATTACHMENT_UPLOAD_TASK",
                     "ID_COUNTER", "LOCAL_DATA_ITEM", "ROOM", "SERVER_PROPERTY", "TEXT_MESSAGE",
                     "USER", "USER_PICTURE", "USER_SESSION_SNAPSHOT", "USER_TO_ROOM_RELATION"}));
}

TEST_F(StorageTablesSchemaTest, ReopeningKeepsRowsAndAddsAMissingIndex)
{
    // Parents come first: the message refers to the user and the room by foreign key and would be
    // refused without them.
    addUser(1);
    addRoom(10, QStringLiteral("kept"));
    addMessage(message(1, 1, 10));
    // Commits the three rows and lets the storage go over its schema once while both indexes
    // exist. They are dropped after that, so just the second reopening can bring them back.
    reopen();
    ASSERT_TRUE(exec("DROP INDEX IDX_LOCAL_DATA_ITEM_DATA_TYPE"));
    ASSERT_TRUE(exec("DROP INDEX IDX_TEXT_MESSAGE_ROOM_ID"));
    reopen();
    EXPECT_EQ(storage().roomDao()->findRoomByRoomId(10).roomName(), QStringLiteral("kept"));
    EXPECT_EQ(storage().textMessageDao()->textMessageCount(), 1);
    EXPECT_EQ(rows("SELECT name FROM sqlite_schema WHERE type = 'index' AND name IN "
                   "('IDX_LOCAL_DATA_ITEM_DATA_TYPE', 'IDX_TEXT_MESSAGE_ROOM_ID') ORDER BY name"),
              QStringList({"IDX_LOCAL_DATA_ITEM_DATA_TYPE", "IDX_TEXT_MESSAGE_ROOM_ID"}));
}

// Every entry has the form type|name|sql that rows() builds from the three selected columns,
// sorted by type and then by name, so the indexes stand before the tables. A change to a creation
// statement, even in its spacing, has to be repeated here. Databases that already hold the table
// keep their old text, since CREATE TABLE IF NOT EXISTS does nothing for an existing table.
TEST_F(StorageTablesSchemaTest, StoredSchemaTextsAreTheCreationStatements)
{
    // SQLite keeps each statement as given, without its IF NOT EXISTS.
    const QStringList expected = {
        "index|IDX_ATTACHMENT_ROOM_ID|CREATE INDEX IDX_ATTACHMENT_ROOM_ID ON ATTACHMENT(ROOM_ID)",
        "index|IDX_ATTACHMENT_TEXT_MESSAGE_ID|CREATE INDEX IDX_ATTACHMENT_TEXT_MESSAGE_ID ON "
        "ATTACHMENT(TEXT_MESSAGE_ID)",
        "index|IDX_LOCAL_DATA_ITEM_DATA_TYPE|CREATE INDEX IDX_LOCAL_DATA_ITEM_DATA_TYPE ON "
        "LOCAL_DATA_ITEM(DATA_TYPE)",
        "index|IDX_TEXT_MESSAGE_ROOM_ID|CREATE INDEX IDX_TEXT_MESSAGE_ROOM_ID ON "
        "TEXT_MESSAGE(ROOM_ID)",
        "index|IDX_TEXT_MESSAGE_USER_ID|CREATE INDEX IDX_TEXT_MESSAGE_USER_ID ON "
        "TEXT_MESSAGE(USER_ID)",
        "index|IDX_USER_TO_ROOM_RELATION_ROOM_ID|CREATE INDEX IDX_USER_TO_ROOM_RELATION_ROOM_ID ON "
        "USER_TO_ROOM_RELATION(ROOM_ID)",
        "index|IDX_USER_TO_ROOM_RELATION_USER_ID|CREATE INDEX IDX_USER_TO_ROOM_RELATION_USER_ID ON "
        "USER_TO_ROOM_RELATION(USER_ID)",
        "table|ATTACHMENT|CREATE TABLE ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, "
        "TEXT_MESSAGE_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT "
        "NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, FILE_CHECKSUM BLOB, PROPERTIES BLOB, "
        "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN "
        "KEY (TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) "
        "REFERENCES ROOM (ROOM_ID))",
        "table|ATTACHMENT_DOWNLOAD_TASK|CREATE TABLE ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID "
        "INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY "
        "(ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))",
        "table|ATTACHMENT_UPLOAD_TASK|CREATE TABLE ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER "
        "PRIMARY KEY, FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) "
        "REFERENCES ATTACHMENT (ATTACHMENT_ID))",
        "table|LOCAL_DATA_ITEM|CREATE TABLE LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY "
        "KEY, DATA_TYPE INTEGER NOT NULL, DATA BLOB)",
        "table|ROOM|CREATE TABLE ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, "
        "ROOM_NAME TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
        "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)",
        "table|SERVER_PROPERTY|CREATE TABLE SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)",
        "table|TEXT_MESSAGE|CREATE TABLE TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, "
        "USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT "
        "NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE INTEGER NOT NULL, "
        "TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
        "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER "
        "(USER_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))",
        "table|USER_SESSION_SNAPSHOT|CREATE TABLE USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT "
        "PRIMARY KEY, USER_ID INTEGER NOT NULL, PROPERTIES BLOB NOT NULL, "
        "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES "
        "USER (USER_ID))",
        "table|USER_TO_ROOM_RELATION|CREATE TABLE USER_TO_ROOM_RELATION (USER_ID INTEGER NOT "
        "NULL, ROOM_ID INTEGER NOT NULL, PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN "
        "KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))",
    };
    // For an index, tbl_name is the table it belongs to, so this one filter selects the tables
    // together with their indexes. The condition on sql leaves out the indexes SQLite makes by
    // itself, here for the TEXT key of USER_SESSION_SNAPSHOT and the two-column key of
    // USER_TO_ROOM_RELATION. INTEGER PRIMARY KEY columns need no such index because they are the
    // row id itself.
    EXPECT_EQ(rows("SELECT type, name, sql FROM sqlite_schema WHERE tbl_name IN ('ROOM', "
                   "'USER_TO_ROOM_RELATION', 'TEXT_MESSAGE', 'ATTACHMENT', "
                   "'ATTACHMENT_UPLOAD_TASK', 'ATTACHMENT_DOWNLOAD_TASK', 'LOCAL_DATA_ITEM', "
                   "'SERVER_PROPERTY', 'USER_SESSION_SNAPSHOT') AND sql IS NOT NULL "
                   "ORDER BY type, name"),
              expected);
}

// Each operation, run on a small data set in a fresh pass, against the
// statements SQLite is asked to run for it (the pass's BEGIN and COMMIT
// aside).
TEST_F(StorageTablesSchemaTest, EveryOperationRunsExactlyItsStatements)
{
    // The cases start from users 1 and 2, rooms 10 and 20, user 1 as a member of room 10, three
    // messages in room 10 and one attachment on message 100. Some expected lists depend on these
    // rows, for instance on the number of messages in the room, so a row added here can change
    // them.
    addUser(1);
    addUser(2);
    addRoom(10);
    addRoom(20);
    UserToRoomRelationDao *relations = storage().userToRoomRelationDao();
    relations->insertUserToRoomRelation(UserToRoomRelation(1, 10, UserToRoomRelationProperties()));
    addMessage(message(100, 1, 10));
    // Message 101 is a reply to 100, which keeps it out of the top-level queries; 100 and 102 have
    // parent 0. Creation times default to 1000 + id, so they are 1100, 1101 and 1102.
    addMessage(message(101, 2, 10, 100));
    addMessage(message(102, 1, 10));
    AttachmentDao *attachments = storage().attachmentDao();
    const Attachment attachment(1, 100, 10, AttachmentState::Initial, QStringLiteral("f"), 3,
                                QByteArray("c"), AttachmentProperties(), 5, 6);
    attachments->insertAttachment(attachment);
    // Commits the setup, so that its writes are not left in an open pass when the first case is
    // traced.
    ASSERT_TRUE(storage_test::finishPass(m_path));

    // The expected trigger statements are built from the storage's own table list and in its
    // order, because the comparison depends on order. A wrong name in that list would therefore go
    // unnoticed here; SnapshotTriggersTest spells the tables out.
    const QStringList snapshotTables
        = storage_impl::LocalDataItemDaoImpl::snapshotGuardedTableNames();
    QStringList createTriggers;
    QStringList dropTriggers;
    for (const QString &table : snapshotTables) {
        // Tables form the outer loop and operations the inner one. The table USER yields
        // ON_USER_ROW_INSERT, ON_USER_ROW_DELETE and ON_USER_ROW_UPDATE before the next table has
        // its turn.
        for (const char *operation : {"INSERT", "DELETE", "UPDATE"}) {
            const QString name = QStringLiteral("\"ON_%1_ROW_%2\"").arg(table, operation);
            createTriggers.append(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON "
                                                 "\"%3\" BEGIN DELETE FROM LOCAL_DATA_ITEM WHERE "
                                                 "DATA_TYPE = 2;END")
                                      .arg(name, operation, table));
            dropTriggers.append(QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
        }
    }
    // 11 tables times 3 operations. Without this check an empty table list would leave the
    // expected trigger statements empty and nobody would notice.
    ASSERT_EQ(createTriggers.size(), 33);

    // Marking a message as read takes two statements: its PROPERTIES are fetched, then written
    // back. The pair is repeated for each message, so an expected list grows by two entries per
    // id.
    const QString markSelect = "SELECT PROPERTIES FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?";
    const QString markUpdate = "UPDATE TEXT_MESSAGE SET PROPERTIES = ? WHERE TEXT_MESSAGE_ID = ?";
    // Shared by the map of a whole room and by the checksum. Both read the full room with the
    // highest id first; the checksum's second argument, 2 in its case, leaves no trace in the SQL.
    const QString roomMap = "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE "
                            "WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID DESC";
    // Unlike the message map, this one has no ORDER BY, so SQLite is free to choose the order of
    // the rows.
    const QString attachmentRoomMap
        = "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ?";
    // The two ends of a time range are found by separate queries. This one looks upwards from the
    // start time, which is included (>=); the next looks downwards from the end time, which is
    // excluded (<). Both skip messages with a parent, so a reply never becomes an end of the
    // range.
    const QString firstTopLevel = "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND "
                                  "PARENT_TEXT_MESSAGE_ID = 0 AND CREATED_UTC_MILLIS >= ? ORDER BY "
                                  "TEXT_MESSAGE_ID ASC";
    const QString lastTopLevel = "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND "
                                 "PARENT_TEXT_MESSAGE_ID = 0 AND CREATED_UTC_MILLIS < ? ORDER BY "
                                 "TEXT_MESSAGE_ID DESC";
    // These two frame the writing of a snapshot row and its triggers. With a savepoint that group
    // can be undone alone, leaving the other writes of the open transaction in place.
    const QString snapshotSavepoint = "SAVEPOINT LOCAL_DATA_ITEM_SNAPSHOT";
    const QString snapshotRelease = "RELEASE SAVEPOINT LOCAL_DATA_ITEM_SNAPSHOT";
    // Asks the file for its tables, the item table aside. The trigger statements expected after it
    // cover the guarded tables and not whatever names the file returns.
    const QString tableNames = "SELECT name FROM sqlite_schema WHERE type == 'table' and name != "
                               "'LOCAL_DATA_ITEM'";

    RoomDao *rooms = storage().roomDao();
    TextMessageDao *messages = storage().textMessageDao();
    AttachmentUploadTaskDao *uploads = storage().attachmentUploadTaskDao();
    AttachmentDownloadTaskDao *downloads = storage().attachmentDownloadTaskDao();
    LocalDataItemDao *items = storage().localDataItemDao();
    ServerPropertyDao *properties = storage().serverPropertyDao();
    UserSessionSnapshotDao *sessions = storage().userSessionSnapshotDao();
    const UserSessionSnapshot session(QByteArray(2, 'x'), 1, UserSessionSnapshotProperties(), 7);
    // Both tasks point to attachment 1 by foreign key, so their cases have to run before the one
    // that deletes it.
    const AttachmentUploadTask upload(1, QStringLiteral("/u"), AttachmentUploadTaskState::Active);
    const AttachmentDownloadTask download(1, QStringLiteral("/d"),
                                          AttachmentDownloadTaskState::Active);

    struct Case
    {
        const char *name;
        // Meant to be called once: several cases insert rows with fixed ids, and a second call
        // would hit the primary key.
        std::function<void()> run;
        // Statements in the order they are sent, with ? for each bound value. Values that the
        // storage writes into the text itself, such as id lists, appear as they are.
        QStringList statements;
    };
    // The order of the cases matters. Room 30, relation (2, 20) and message 103 are inserted, then
    // used and deleted by later entries. The upload and download tasks are gone before attachment
    // 1 is deleted, and the attachment before message 100, as the foreign keys demand. A new case
    // belongs where the rows it needs exist and where it takes nothing from the entries after it.
    const Case cases[] = {
        {"insertRoom",
         [&] { rooms->insertRoom(Room(30, RoomType::Private, "r", RoomProperties(), 1, 2)); },
         {"INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, CREATED_UTC_MILLIS, "
          "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?)"}},
        {"updateRoom",
         [&] { rooms->updateRoom(Room(30, RoomType::Public, "s", RoomProperties(), 1, 3)); },
         {"UPDATE ROOM SET ROOM_TYPE = ?, ROOM_NAME = ?, PROPERTIES = ?, "
          "LAST_MODIFIED_UTC_MILLIS = ? WHERE ROOM_ID = ?"}},
        {"findRoomByRoomId",
         [&] { rooms->findRoomByRoomId(30); },
         {"SELECT * FROM ROOM WHERE ROOM_ID = ?"}},
        {"selectAllRooms", [&] { rooms->selectAllRooms(); }, {"SELECT * FROM ROOM"}},
        {"deleteRoomByRoomId",
         [&] { rooms->deleteRoomByRoomId(30); },
         {"DELETE FROM ROOM WHERE ROOM_ID = ?"}},
        {"insertUserToRoomRelation",
         [&] {
             // Room 20 has no member before this case. The relation added here is the one that the
             // cases for user 2 below refer to.
             relations->insertUserToRoomRelation(
                 UserToRoomRelation(2, 20, UserToRoomRelationProperties()));
         },
         {"INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)"}},
        {"updateUserToRoomRelation",
         [&] {
             // The two ids are the key and stand just in the WHERE part; PROPERTIES is the one
             // column this update changes.
             relations->updateUserToRoomRelation(
                 UserToRoomRelation(2, 20, UserToRoomRelationProperties()));
         },
         {"UPDATE USER_TO_ROOM_RELATION SET PROPERTIES = ? WHERE USER_ID = ? AND ROOM_ID = ?"}},
        {"selectUserToRoomRelationsByUserId",
         [&] { relations->selectUserToRoomRelationsByUserId(2); },
         {"SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? ORDER BY ROOM_ID ASC"}},
        {"selectUserToRoomRelationsByRoomId",
         [&] { relations->selectUserToRoomRelationsByRoomId(20); },
         {"SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ? ORDER BY USER_ID ASC"}},
        {"selectUserToRoomRelationsByRoomIds",
         [&] {
             // The ids go into the statement as text, in the order given: {20, 10} becomes IN
             // (20,10). The order of the result comes from ORDER BY and not from the argument.
             relations->selectUserToRoomRelationsByRoomIds({20, 10});
         },
         {"SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID IN (20,10) ORDER BY USER_ID ASC, "
          "ROOM_ID ASC"}},
        {"selectAllUserToRoomRelations",
         [&] { relations->selectAllUserToRoomRelations(); },
         {"SELECT * FROM USER_TO_ROOM_RELATION"}},
        {"findUserToRoomRelationByUserIdAndRoomId",
         [&] { relations->findUserToRoomRelationByUserIdAndRoomId(2, 20); },
         {"SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?"}},
        {"userIdsByMutualRooms",
         [&] { relations->userIdsByMutualRooms(2); },
         {"SELECT DISTINCT t1.USER_ID AS uid FROM USER_TO_ROOM_RELATION AS t1 INNER JOIN "
          "USER_TO_ROOM_RELATION AS t2 ON t1.ROOM_ID = t2.ROOM_ID WHERE t2.USER_ID = ? ORDER BY "
          "uid ASC"}},
        {"deleteUserToRoomRelationByUserIdAndRoomId",
         [&] { relations->deleteUserToRoomRelationByUserIdAndRoomId(2, 20); },
         {"DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?"}},
        {"deleteAllUserToRoomRelationsByUserId",
         [&] { relations->deleteAllUserToRoomRelationsByUserId(2); },
         {"DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ?"}},
        {"deleteAllUserToRoomRelationsByRoomId",
         [&] { relations->deleteAllUserToRoomRelationsByRoomId(20); },
         {"DELETE FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ?"}},
        {"insertTextMessage",
         [&] { messages->insertTextMessage(message(103, 2, 20)); },
         {"INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
          "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
          "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"}},
        {"updateTextMessage",
         [&] { messages->updateTextMessage(message(103, 2, 20)); },
         {"UPDATE TEXT_MESSAGE SET USER_ID = ?, ROOM_ID = ?, PARENT_TEXT_MESSAGE_ID = ?, "
          "TEXT_MESSAGE_TYPE = ?, TEXT_MARKUP_TYPE = ?, TEXT_MESSAGE_TEXT = ?, PROPERTIES = ?, "
          "CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE TEXT_MESSAGE_ID = ?"}},
        {"findTextMessageByTextMessageId",
         [&] { messages->findTextMessageByTextMessageId(103); },
         {"SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?"}},
        {"lastTextMessageByUserIdAndRoomId",
         [&] { messages->lastTextMessageByUserIdAndRoomId(1, 10); },
         {"SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = (SELECT MAX(TEXT_MESSAGE_ID) FROM "
          "TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = ?)"}},
        {"lastTopLevelTextMessageInRoom",
         [&] { messages->lastTopLevelTextMessageInRoom(10); },
         {"SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID < 1 ORDER BY "
          "TEXT_MESSAGE_ID DESC LIMIT 1"}},
        {"selectTextMessagesByRoomIdsAndTextMessageType",
         [&] {
             // The type is written into the text as well, so a changed number for
             // TextMessageType::Meeting shows up here. The comparison goes character by character,
             // and "(20,10)AND" has to match without a blank; SQLite accepts that because the
             // bracket ends the list.
             messages->selectTextMessagesByRoomIdsAndTextMessageType({20, 10},
                                                                     TextMessageType::Meeting);
         },
         {"SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID IN (20,10)AND TEXT_MESSAGE_TYPE = 512"}},
        {"issueChart in every room",
         [&] { messages->issueChart(IssueFilter()); },
         {"SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE "
          "TEXT_MESSAGE_TYPE = 256 ORDER BY TEXT_MESSAGE_ID ASC"}},
        {"issueChart in two rooms",
         [&] {
             // Just the rooms are filled in, and they add one condition to the SQL. With an empty
             // filter, as in the case before, there is no condition on ROOM_ID. The two blanks
             // before ORDER BY belong to the expected text.
             messages->issueChart(IssueFilter({}, {20, 10}, {}, {}, {}, {}, false));
         },
         {"SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE "
          "TEXT_MESSAGE_TYPE = 256 AND ROOM_ID IN (20,10)  ORDER BY TEXT_MESSAGE_ID ASC"}},
        {"selectAllTextMessageIds",
         [&] { messages->selectAllTextMessageIds(); },
         {"SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID ASC"}},
        {"selectTextMessageIdsByUserId",
         [&] { messages->selectTextMessageIdsByUserId(1); },
         {"SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? ORDER BY TEXT_MESSAGE_ID "
          "ASC"}},
        {"selectTextMessageIdsByUserIdAndRoomId",
         [&] { messages->selectTextMessageIdsByUserIdAndRoomId(1, 10); },
         {"SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = ? ORDER BY "
          "TEXT_MESSAGE_ID ASC"}},
        {"selectTextMessagesByTextMessageIds",
         [&] {
             // The ids are neither sorted nor checked: -5 is passed on like the others and matches
             // no row.
             messages->selectTextMessagesByTextMessageIds({101, -5, 100});
         },
         {"SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID IN (101,-5,100)"}},
        {"textMessageIdToLastModifiedMap of the room",
         [&] { messages->textMessageIdToLastModifiedMap(10); },
         {roomMap}},
        {"textMessageIdToLastModifiedMap in a range",
         [&] { messages->textMessageIdToLastModifiedMap(10, EntityIdRange(100, 101)); },
         {"SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? "
          "AND ? <= TEXT_MESSAGE_ID AND TEXT_MESSAGE_ID <= ? ORDER BY TEXT_MESSAGE_ID ASC"}},
        {"textMessageSummaryChecksum",
         [&] { messages->textMessageSummaryChecksum(10, 2); },
         {roomMap}},
        {"selectLatestTextMessagesInRoom",
         [&] { messages->selectLatestTextMessagesInRoom(10, 0, 2); },
         {"SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID > ? ORDER BY "
          "TEXT_MESSAGE_ID DESC LIMIT ?"}},
        {"unreadTextMessagesSummaryByUserId",
         [&] { messages->unreadTextMessagesSummaryByUserId(1); },
         {"SELECT TEXT_MESSAGE_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID IN (SELECT "
          "ROOM_ID FROM USER_TO_ROOM_RELATION WHERE USER_ID = ?) ORDER BY TEXT_MESSAGE_ID ASC"}},
        {"setTextMessageReadTimestampsByTextMessageIds with a missing id",
         [&] {
             // No message has the id 99, yet both statements run for it, and its update matches no
             // row. The timestamp left on message 100 counts in the next case: room 10 holds 100,
             // 101 and 102, and two pairs are expected there, not three.
             messages->setTextMessageReadTimestampsByTextMessageIds({100, 99}, 1, 5);
         },
         {markSelect, markUpdate, markSelect, markUpdate}},
        {"setReadTimestampsForUnreadTextMessagesInRoom",
         [&] { messages->setReadTimestampsForUnreadTextMessagesInRoom(10, 1, 6); },
         {"SELECT TEXT_MESSAGE_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY "
          "TEXT_MESSAGE_ID ASC",
          markSelect, markUpdate, markSelect, markUpdate}},
        {"selectUserIdsWhoCreatedTextMessagesInRoom",
         [&] { messages->selectUserIdsWhoCreatedTextMessagesInRoom(10); },
         {"SELECT DISTINCT USER_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY USER_ID ASC"}},
        {"discussionChartByRoomId",
         [&] { messages->discussionChartByRoomId(10); },
         {"SELECT TEXT_MESSAGE_ID, PARENT_TEXT_MESSAGE_ID, CREATED_UTC_MILLIS FROM TEXT_MESSAGE "
          "WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC"}},
        {"replyIdsInOtherRoomsByParentId",
         [&] { messages->replyIdsInOtherRoomsByParentId(); },
         {"SELECT R.PARENT_TEXT_MESSAGE_ID, R.TEXT_MESSAGE_ID FROM TEXT_MESSAGE R JOIN "
          "TEXT_MESSAGE P ON P.TEXT_MESSAGE_ID = R.PARENT_TEXT_MESSAGE_ID WHERE "
          "R.PARENT_TEXT_MESSAGE_ID > 0 AND R.ROOM_ID <> P.ROOM_ID ORDER BY R.TEXT_MESSAGE_ID "
          "ASC"}},
        {"textMessageCount",
         [&] { messages->textMessageCount(); },
         {"SELECT COUNT (*) FROM TEXT_MESSAGE"}},
        {"topLevelTextMessageIdRange",
         [&] {
             // The range from 0 to 5000 covers the creation times 1100 to 1102. The first query
             // finds message 100, so the second one is sent to find the last, 102.
             messages->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(10,
                                                                             TimeRange(0, 5000));
         },
         {firstTopLevel, lastTopLevel}},
        {"topLevelTextMessageIdRange after every message",
         [&] {
             // The latest message in room 10 was created at 1102, before this range starts.
             // Without a first message there can be no last one, so the second query is not sent.
             messages->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(10,
                                                                             TimeRange(9000, 9500));
         },
         {firstTopLevel}},
        {"deleteTextMessagesByRoomIdAndTextMessageIdRange",
         [&] {
             // Room 20 has no messages 1 and 2, so nothing is deleted and message 103 stays for
             // the cases below. Both ends of an id range are included, unlike the end of a time
             // range.
             messages->deleteTextMessagesByRoomIdAndTextMessageIdRange(20, EntityIdRange(1, 2));
         },
         {"DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID >= ? AND "
          "TEXT_MESSAGE_ID <= ?"}},
        {"updateAttachment",
         [&] { attachments->updateAttachment(attachment); },
         {"UPDATE ATTACHMENT SET TEXT_MESSAGE_ID = ?, ROOM_ID = ?, ATTACHMENT_STATE = ?, "
          "FILE_NAME = ?, FILE_SIZE = ?, FILE_CHECKSUM = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = "
          "?, "
          "LAST_MODIFIED_UTC_MILLIS = ? WHERE ATTACHMENT_ID = ?"}},
        {"findAttachmentByAttachmentId",
         [&] { attachments->findAttachmentByAttachmentId(1); },
         {"SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = ?"}},
        {"selectAttachmentsByTextMessageId",
         [&] { attachments->selectAttachmentsByTextMessageId(100); },
         {"SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?"}},
        {"selectAttachmentsByAttachmentIds",
         [&] {
             // Here the ids are joined with a comma and a blank, while the message and relation
             // queries use a bare comma. Id 3 has no row and is sent all the same.
             attachments->selectAttachmentsByAttachmentIds({3, 1});
         },
         {"SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID IN (3, 1)"}},
        {"attachmentIdToLastModifiedMap in a range",
         [&] { attachments->attachmentIdToLastModifiedMap(10, EntityIdRange(1, 2)); },
         {"SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? AND ? "
          "<= ATTACHMENT_ID AND ATTACHMENT_ID <= ?"}},
        {"attachmentIdToLastModifiedMap of the room",
         [&] { attachments->attachmentIdToLastModifiedMap(10); },
         {attachmentRoomMap}},
        {"attachmentSummaryChecksum",
         [&] { attachments->attachmentSummaryChecksum(10, 3); },
         {attachmentRoomMap}},
        {"attachmentIdsByUserId",
         [&] { attachments->attachmentIdsByUserId(1); },
         {"SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID "
          "FROM TEXT_MESSAGE WHERE USER_ID = ?)"}},
        {"attachmentCount",
         [&] { attachments->attachmentCount(); },
         {"SELECT COUNT (*) FROM ATTACHMENT"}},
        {"insertAttachmentUploadTask",
         [&] { uploads->insertAttachmentUploadTask(upload); },
         {"INSERT INTO ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, "
          "?, ?)"}},
        {"updateAttachmentUploadTask",
         [&] { uploads->updateAttachmentUploadTask(upload); },
         {"UPDATE ATTACHMENT_UPLOAD_TASK SET FILE_PATH_NAME = ?, STATE = ? WHERE ATTACHMENT_ID = "
          "?"}},
        {"findAttachmentUploadTaskByAttachmentId",
         [&] { uploads->findAttachmentUploadTaskByAttachmentId(1); },
         {"SELECT * FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?"}},
        {"selectAllAttachmentUploadTasks",
         [&] { uploads->selectAllAttachmentUploadTasks(); },
         {"SELECT * FROM ATTACHMENT_UPLOAD_TASK"}},
        {"deleteAttachmentUploadTaskByAttachmentId",
         [&] { uploads->deleteAttachmentUploadTaskByAttachmentId(1); },
         {"DELETE FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?"}},
        {"insertAttachmentDownloadTask",
         [&] { downloads->insertAttachmentDownloadTask(download); },
         {"INSERT INTO ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, "
          "?, ?)"}},
        {"updateAttachmentDownloadTask",
         [&] { downloads->updateAttachmentDownloadTask(download); },
         {"UPDATE ATTACHMENT_DOWNLOAD_TASK SET FILE_PATH_NAME = ?, STATE = ? WHERE ATTACHMENT_ID "
          "= ?"}},
        {"findAttachmentDownloadTaskByAttachmentId",
         [&] { downloads->findAttachmentDownloadTaskByAttachmentId(1); },
         {"SELECT * FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?"}},
        {"selectAllAttachmentDownloadTasks",
         [&] { downloads->selectAllAttachmentDownloadTasks(); },
         {"SELECT * FROM ATTACHMENT_DOWNLOAD_TASK"}},
        {"deleteAttachmentDownloadTaskByAttachmentId",
         [&] { downloads->deleteAttachmentDownloadTaskByAttachmentId(1); },
         {"DELETE FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?"}},
        {"deleteAttachmentsByTextMessageId",
         [&] { attachments->deleteAttachmentsByTextMessageId(102); },
         {"DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?"}},
        {"deleteAttachmentsByUserId",
         [&] { attachments->deleteAttachmentsByUserId(2); },
         {"DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM "
          "TEXT_MESSAGE WHERE USER_ID = ?)"}},
        {"deleteAttachmentsByRoomId",
         [&] { attachments->deleteAttachmentsByRoomId(20); },
         {"DELETE FROM ATTACHMENT WHERE ROOM_ID = ?"}},
        {"deleteAttachmentByAttachmentId",
         [&] { attachments->deleteAttachmentByAttachmentId(1); },
         {"DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = ?"}},
        {"deleteTextMessageByTextMessageId",
         [&] { messages->deleteTextMessageByTextMessageId(103); },
         {"DELETE FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?"}},
        {"deleteTextMessagesByUserId",
         [&] { messages->deleteTextMessagesByUserId(2); },
         {"DELETE FROM TEXT_MESSAGE WHERE USER_ID = ?"}},
        {"deleteTextMessagesByRoomId",
         [&] { messages->deleteTextMessagesByRoomId(10); },
         {"DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ?"}},
        {"insertLocalDataItem of type 1",
         [&] {
             // An item that is no snapshot costs a single statement: no savepoint, no table query,
             // no triggers.
             items->insertLocalDataItem(
                 LocalDataItem(1, LocalDataItemDataType::TextMessagesReadTimestamps, "a"));
         },
         {"INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES (?, ?, ?)"}},
        {"insertLocalDataItem of type 2",
         [&] {
             // Writing a snapshot takes 37 statements: savepoint, insert, table query, 33 triggers
             // and release. The release comes last, so a failure at one of the triggers can still
             // take the row back. IF NOT EXISTS lets a second snapshot run the same list without
             // an error. From here on the guarded tables carry triggers until the items of type 2
             // are deleted below.
             items->insertLocalDataItem(LocalDataItem(2, LocalDataItemDataType::StorageCache, "b"));
         },
         QStringList {snapshotSavepoint,
                      "INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES "
                      "(?, ?, ?)",
                      tableNames}
             + createTriggers + QStringList {snapshotRelease}},
        {"updateLocalDataItem",
         [&] {
             items->updateLocalDataItem(
                 LocalDataItem(1, LocalDataItemDataType::TextMessagesReadTimestamps, "c"));
         },
         {"UPDATE LOCAL_DATA_ITEM SET DATA_TYPE = ?, DATA = ? WHERE LOCAL_DATA_ITEM_ID = ?"}},
        {"findLocalDataItemByLocalDataItemId",
         [&] { items->findLocalDataItemByLocalDataItemId(1); },
         {"SELECT * FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?"}},
        {"selectLocalDataItemsByDataType without a limit",
         [&] { items->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -1); },
         {"SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC"}},
        {"selectLocalDataItemsByDataType with a limit",
         [&] { items->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, 1); },
         {"SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC "
          "LIMIT ?"}},
        // Only -1 means no limit; any other negative one is SQLite's to read.
        {"selectLocalDataItemsByDataType with another negative limit",
         [&] { items->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -2); },
         {"SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC "
          "LIMIT ?"}},
        {"deleteLocalDataItemByLocalDataItemId",
         [&] { items->deleteLocalDataItemByLocalDataItemId(1); },
         {"DELETE FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?"}},
        {"deleteLocalDataItemsByDataType of type 2",
         [&] { items->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache); },
         QStringList {"DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ?", tableNames}
             + dropTriggers},
        {"deleteLocalDataItemsByDataType of type 1",
         [&] {
             // Deleting another type leaves the triggers alone. The case before, for type 2,
             // expects 35 statements: the delete, the table query and 33 drops.
             items->deleteLocalDataItemsByDataType(
                 LocalDataItemDataType::TextMessagesReadTimestamps);
         },
         {"DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ?"}},
        {"insertServerProperty",
         [&] { properties->insertServerProperty(ServerProperty::fromQuorixServerId("a")); },
         {"INSERT INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)"}},
        {"updateServerProperty",
         [&] { properties->updateServerProperty(ServerProperty::fromQuorixServerId("b")); },
         {"UPDATE SERVER_PROPERTY SET DATA = ? WHERE TYPE = ?"}},
        {"findServerPropertyByServerPropertyType",
         [&] {
             properties->findServerPropertyByServerPropertyType(ServerPropertyType::QuorixServerId);
         },
         {"SELECT * FROM SERVER_PROPERTY WHERE TYPE = ?"}},
        {"insertUserSessionSnapshot",
         [&] { sessions->insertUserSessionSnapshot(session); },
         {"INSERT INTO USER_SESSION_SNAPSHOT (USER_SESSION_ID, USER_ID, PROPERTIES, "
          "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS) VALUES (?, ?, ?, ?)"}},
        {"allUserSessionSnapshots",
         [&] { sessions->allUserSessionSnapshots(); },
         {"SELECT * FROM USER_SESSION_SNAPSHOT"}},
        {"deleteUserSessionSnapshotByUserSessionId",
         [&] { sessions->deleteUserSessionSnapshotByUserSessionId(session.userSessionId()); },
         {"DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_SESSION_ID = ?"}},
        {"deleteAllUserSessionSnapshots",
         [&] { sessions->deleteAllUserSessionSnapshots(); },
         {"DELETE FROM USER_SESSION_SNAPSHOT"}},
    };
    // A mismatch is reported and the loop goes on, but an exception ends the test, since rows that
    // the following cases count on may then be missing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList statements;
        {
            // The trace is set up right before the call, and its list is copied out before the
            // block ends, so the statements of one case do not mix with those of the next.
            storage_test::SqlTrace trace(m_path);
            ASSERT_NO_THROW(c.run());
            statements = trace.statements();
        }
        // Whether a BEGIN shows up depends on what ran earlier in the same pass, so transaction
        // statements are cut. Text starting with -- is an SQL comment, which SQLite's trace also
        // gives when a trigger starts; the operation did not send it. Savepoint statements stay in
        // and are compared.
        statements.removeIf([](const QString &statement) {
            return statement == QLatin1String("BEGIN TRANSACTION")
                || statement == QLatin1String("COMMIT") || statement.startsWith("--");
        });
        // The driver hands SQLite its placeholders numbered.
        static const QRegularExpression numberedPlaceholder(QStringLiteral(":[0-9]+"));
        // Turns "ROOM_ID = :1" into "ROOM_ID = ?", so the expected lists need no parameter
        // numbers. The pattern takes all digits, otherwise :12 would become ?2.
        for (QString &statement : statements)
            statement.replace(numberedPlaceholder, QStringLiteral("?"));
        // Joined by line breaks, the lists are compared as one text. Order, number and spelling of
        // the statements all count, and a failure prints both sides as readable lines.
        EXPECT_EQ(statements.join('\n').toStdString(), c.statements.join('\n').toStdString());
    }
}

} // namespace
