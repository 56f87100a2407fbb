#include "StorageTablesFixture.h"

namespace {

using StorageTablesSchemaTest = StorageTablesFixture;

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
    EXPECT_EQ(
        rows("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"),
        QStringList({"ATTACHMENT", "ATTACHMENT_DOWNLOAD_TASK", "ATTACHMENT_UPLOAD_TASK",
                     "ID_COUNTER", "LOCAL_DATA_ITEM", "ROOM", "SERVER_PROPERTY", "TEXT_MESSAGE",
                     "USER", "USER_PICTURE", "USER_SESSION_SNAPSHOT", "USER_TO_ROOM_RELATION"}));
}

TEST_F(StorageTablesSchemaTest, ReopeningKeepsRowsAndAddsAMissingIndex)
{
    addUser(1);
    addRoom(10, QStringLiteral("kept"));
    addMessage(message(1, 1, 10));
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

} // namespace
