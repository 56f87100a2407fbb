/*
 * Exercises the guard that keeps a stored snapshot, an item of type StorageCache, from outliving
 * the data around it. Writing such an item creates SQLite triggers on eleven other tables, and a
 * later insert, update or delete there removes the snapshot rows inside the database itself,
 * whichever program makes the change. Deleting items by that type takes the triggers away again.
 * The tests also cover id counters written late, a trigger that cannot be created, and plain
 * reading of items.
 */
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "StorageException.h"
#include "StorageTablesFixture.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"

#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <sqlite3.h>

namespace {

class SnapshotTriggersTest : public StorageTablesFixture
{
protected:
    void SetUp() override
    {
        StorageTablesFixture::SetUp();
        addUser(1);
        addRoom(10);
        storage().userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(1, 10, UserToRoomRelationProperties()));
    }

    LocalDataItemDao *dao() { return storage().localDataItemDao(); }

    // Id 0 means that the next id is drawn from the counter. The draw happens while the argument
    // is built, so it comes before the insert of the row it is meant for.
    void saveSnapshot(qint64 id = 0)
    {
        dao()->insertLocalDataItem(LocalDataItem(id ? id : dao()->nextLocalDataItemId(),
                                                 LocalDataItemDataType::StorageCache,
                                                 QByteArray("snapshot")));
    }

    int snapshotRows()
    {
        // Type 2 is the number StorageCache is stored under, the same one the trigger statements
        // use.
        return int(rows("SELECT 1 FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2").size());
    }

    QStringList triggers()
    {
        return rows("SELECT name FROM sqlite_schema WHERE type = 'trigger' ORDER BY name");
    }
};

TEST_F(SnapshotTriggersTest, ASnapshotRowBringsTheFullTriggerSetAndItsRemovalTakesItAway)
{
    // An item of another type brings no triggers, so ordinary item writes leave the other tables
    // unguarded.
    dao()->insertLocalDataItem(LocalDataItem(
        dao()->nextLocalDataItemId(), LocalDataItemDataType::TextMessagesReadTimestamps, "r"));
    EXPECT_TRUE(triggers().isEmpty());

    saveSnapshot();
    const QStringList names = triggers();
    // Eleven tables with three triggers each, for INSERT, DELETE and UPDATE.
    EXPECT_EQ(names.size(), 33);
    EXPECT_TRUE(names.contains("ON_ID_COUNTER_ROW_INSERT"));
    EXPECT_TRUE(names.contains("ON_USER_SESSION_SNAPSHOT_ROW_UPDATE"));
    // The item table must stay out of the set: an insert trigger on it would delete the snapshot
    // that has just been written.
    EXPECT_FALSE(names.join(",").contains("LOCAL_DATA_ITEM"));
    EXPECT_EQ(rows("SELECT sql FROM sqlite_schema WHERE name = 'ON_USER_ROW_INSERT'"),
              QStringList {"CREATE TRIGGER \"ON_USER_ROW_INSERT\" AFTER INSERT ON "
                           "\"USER\" BEGIN DELETE "
                           "FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2;END"});

    // A second snapshot changes nothing; removing one row keeps the set.
    // (Asking the counter for its id would already remove the first one.)
    saveSnapshot(100);
    EXPECT_EQ(triggers(), names);
    // Removes the one item of the other type. Both snapshots are still there, so the triggers must
    // be too.
    dao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps);
    EXPECT_EQ(triggers(), names);
    EXPECT_EQ(snapshotRows(), 2);
    dao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    EXPECT_TRUE(triggers().isEmpty());
    EXPECT_EQ(snapshotRows(), 0);

    saveSnapshot(50);
    // Deleting by id does not drop the triggers, even though this was the last snapshot; deleting
    // by type does.
    dao()->deleteLocalDataItemByLocalDataItemId(50);
    EXPECT_EQ(triggers().size(), 33);
}

TEST_F(SnapshotTriggersTest, AnyWriteToAnotherTableDeletesTheSnapshot)
{
    struct Case
    {
        const char *name;
        std::function<void()> write;
    };
    // The cases share one database and build on SetUp: the membership (1, 10) can be deleted once,
    // and the message needs user 1 and room 10.
    const Case cases[] = {
        {"insert a user", [this]() { addUser(2); }},
        {"update a room",
         [this]() {
             storage().roomDao()->updateRoom(
                 Room(10, RoomType::Private, "x", RoomProperties(), 1, 2));
         }},
        {"delete a membership",
         [this]() {
             storage().userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(1, 10);
         }},
        {"ask for a user id", [this]() { storage().userDao()->nextUserId(); }},
        {"insert a message", [this]() { addMessage(message(1, 1, 10)); }},
        {"insert a server property",
         [this]() {
             storage().serverPropertyDao()->insertServerProperty(
                 ServerProperty::fromQuorixServerId("id"));
         }},
    };
    // Starts far above the ids drawn for snapshots and grows with each case, because the items of
    // earlier cases stay in the table and their ids must not be used again.
    qint64 itemId = 1000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        saveSnapshot();
        // Writing only to the item table leaves it.
        dao()->insertLocalDataItem(
            LocalDataItem(++itemId, LocalDataItemDataType::TextMessagesReadTimestamps, "r"));
        // Checked before the write, so that a snapshot lost too early is not taken for one deleted
        // by the case.
        ASSERT_EQ(snapshotRows(), 1);
        c.write();
        // The id counter's row is written with the pass's COMMIT.
        ASSERT_TRUE(storage_test::finishPass(m_path));
        EXPECT_EQ(snapshotRows(), 0);
    }
}

// Ids are counted in memory and their counter rows written late: a snapshot
// must not fall to a counter write of ids drawn before it, its own id among
// them, only to ids drawn after it.
TEST_F(SnapshotTriggersTest, OnlyIdsDrawnAfterTheSnapshotDeleteIt)
{
    // The snapshot is written between the two functions, so a case can place its id draws on
    // either side of it.
    struct Case
    {
        const char *name;
        std::function<void()> before;
        std::function<void()> after;
        int rowsAfterCommit;
    };
    // Draws from two counters and writes nothing else, so a counter row is the one thing that can
    // reach a trigger.
    const auto drawIds = [this]() {
        storage().userDao()->nextUserId();
        storage().textMessageDao()->nextTextMessageId();
    };
    const Case cases[] = {
        {"its own id only", []() {}, []() {}, 1},
        {"ids drawn before it", drawIds, []() {}, 1},
        {"ids drawn after it", []() {}, drawIds, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Draws its own id as well, which must not cost the snapshot its row: the first case
        // expects 1 row after the commit with no other draw.
        saveSnapshot();
        c.after();
        ASSERT_TRUE(storage_test::finishPass(m_path));
        EXPECT_EQ(snapshotRows(), c.rowsAfterCommit);
        // Removes the snapshot and its triggers, and the commit that follows leaves no counter
        // write waiting, so the next case starts clear of this one.
        dao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
        ASSERT_TRUE(storage_test::finishPass(m_path));
    }
}

TEST_F(SnapshotTriggersTest, AChangeMadeWithTheSqliteShellAlsoDeletesTheSnapshot)
{
    if (!QFileInfo::exists("/usr/bin/sqlite3"))
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    saveSnapshot();
    // Closing commits the pass, so the shell finds the snapshot with its triggers in the file and
    // no open transaction of the storage in its way.
    m_storage.reset();

    QProcess shell;
    // The shell knows nothing of the storage classes. If the snapshot disappears, it is because
    // the triggers are stored in the file and SQLite runs them for whoever writes.
    shell.start("/usr/bin/sqlite3",
                {m_path, "UPDATE ROOM SET ROOM_NAME = 'renamed by hand' WHERE ROOM_ID = 10"});
    ASSERT_TRUE(shell.waitForFinished(30000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();

    reopen();
    EXPECT_EQ(snapshotRows(), 0);
    EXPECT_EQ(storage().roomDao()->findRoomByRoomId(10).roomName(), "renamed by hand");
}

TEST_F(SnapshotTriggersTest, TriggerStatementsNeverTakeTableNamesFromTheFile)
{
    // A table whose name would turn the spliced statement into other SQL.
    ASSERT_TRUE(exec("CREATE TABLE \"X BEGIN DELETE FROM USER; END; --\" (A)"));
    // An ordinary name outside the guarded set. It gets no triggers either, so the count stays at
    // 33.
    ASSERT_TRUE(exec("CREATE TABLE EXTRA_TABLE (A)"));
    saveSnapshot();
    EXPECT_EQ(triggers().size(), 33);
    EXPECT_TRUE(rows("SELECT name FROM sqlite_schema WHERE type = 'trigger' AND "
                     "tbl_name NOT IN "
                     "('ID_COUNTER', 'USER', 'USER_PICTURE', 'ROOM', "
                     "'USER_TO_ROOM_RELATION', "
                     "'TEXT_MESSAGE', 'ATTACHMENT', 'ATTACHMENT_UPLOAD_TASK', "
                     "'ATTACHMENT_DOWNLOAD_TASK', 'SERVER_PROPERTY', "
                     "'USER_SESSION_SNAPSHOT')")
                    .isEmpty());
    // User 1 is still there, so the DELETE contained in the odd table name was never run as SQL.
    EXPECT_EQ(rows("SELECT USER_ID FROM USER"), QStringList {"1"});
}

// Refuses the creation of one trigger on the storage's connection.
class RefuseTrigger
{
public:
    // The connection holds one authorizer, which SQLite asks while it prepares a statement. It
    // keeps the address of this object, so the object has to stay in place until the destructor
    // clears the authorizer; the connection must live at least as long.
    RefuseTrigger(sqlite3 *handle, const char *name)
        : m_handle(handle)
        , m_name(name)
    {
        sqlite3_set_authorizer(m_handle, &RefuseTrigger::authorize, this);
    }
    ~RefuseTrigger() { sqlite3_set_authorizer(m_handle, nullptr, nullptr); }

private:
    static int authorize(void *context, int action, const char *first, const char *, const char *,
                         const char *)
    {
        auto *self = static_cast<RefuseTrigger *>(context);
        // For this action SQLite passes the trigger's name as the first text. Other actions may
        // pass null there, hence the check before the comparison. SQLITE_DENY makes the whole
        // statement fail.
        if (action == SQLITE_CREATE_TRIGGER && first && self->m_name == first)
            return SQLITE_DENY;
        return SQLITE_OK;
    }

    sqlite3 *m_handle;
    QByteArray m_name;
};

TEST_F(SnapshotTriggersTest, ASnapshotRowNeverExistsWithoutAllItsTriggers)
{
    addUser(2); // earlier in the same pass
    // Counted in memory so far; a refused snapshot must not take the count
    // back with it.
    const qint64 drawnId = storage().userDao()->nextUserId();
    {
        RefuseTrigger refuse(storage_test::sqliteHandle(m_path), "ON_TEXT_MESSAGE_ROW_UPDATE");
        EXPECT_THROW(saveSnapshot(77), StorageException);
        // No row has the id 1, yet this throws too: an item of type StorageCache is enough to
        // start the creation of the triggers.
        EXPECT_THROW(dao()->updateLocalDataItem(
                         LocalDataItem(1, LocalDataItemDataType::StorageCache, "snapshot")),
                     StorageException);
    }
    // The insert of item 77 had to be undone, and so had the triggers created before the refused
    // one. A partial set would let some changes pass without removing the snapshot.
    EXPECT_EQ(snapshotRows(), 0);
    EXPECT_TRUE(triggers().isEmpty());
    EXPECT_TRUE(dao()->findLocalDataItemByLocalDataItemId(77).isNull());
    // The pass's other writes stay and are committed.
    ASSERT_TRUE(storage_test::finishPass(m_path));
    // After reopening, the values come from the file, which shows that the refused snapshot cost
    // neither user 2 nor the counter's state.
    reopen();
    EXPECT_EQ(rows("SELECT USER_ID FROM USER ORDER BY USER_ID"), QStringList({"1", "2"}));
    EXPECT_EQ(storage().userDao()->nextUserId(), drawnId + 1);

    // Turning an existing row into a snapshot guards it as well.
    dao()->insertLocalDataItem(LocalDataItem(5, LocalDataItemDataType::Undefined, "x"));
    // Type Undefined needs no guard; the triggers come with the change of type below.
    EXPECT_TRUE(triggers().isEmpty());
    dao()->updateLocalDataItem(LocalDataItem(5, LocalDataItemDataType::StorageCache, "snapshot"));
    EXPECT_EQ(triggers().size(), 33);
}

TEST_F(SnapshotTriggersTest, ItemsReadBackByIdAndTypeInIdOrder)
{
    // Inserted out of order, so that the ascending ids below are owed to the query and not to the
    // order of insertion.
    for (qint64 id : {4, 2, 9})
        dao()->insertLocalDataItem(LocalDataItem(
            id, LocalDataItemDataType::TextMessagesReadTimestamps, QByteArray::number(id)));
    dao()->insertLocalDataItem(LocalDataItem(3, LocalDataItemDataType::Undefined, "u"));
    EXPECT_EQ(dao()->findLocalDataItemByLocalDataItemId(4),
              LocalDataItem(4, LocalDataItemDataType::TextMessagesReadTimestamps, "4"));
    EXPECT_TRUE(dao()->findLocalDataItemByLocalDataItemId(5).isNull());
    // Id 4 is taken. The different type does not help, since the id alone is the key.
    EXPECT_THROW(dao()->insertLocalDataItem(LocalDataItem(4, LocalDataItemDataType::Undefined, "")),
                 StorageException);

    auto ids = [this](int limit) {
        QList<qint64> result;
        for (const LocalDataItem &item : dao()->selectLocalDataItemsByDataType(
                 LocalDataItemDataType::TextMessagesReadTimestamps, limit))
            result.append(item.localDataItemId());
        return result;
    };
    // A limit of -1 returns all items of the type, 1 the one with the lowest id, and 0 none. Item
    // 3 has another type and never appears.
    EXPECT_EQ(ids(-1), QList<qint64>({2, 4, 9}));
    EXPECT_EQ(ids(1), QList<qint64>({2}));
    EXPECT_EQ(ids(0), QList<qint64>());

    // The update changes the type as well, so item 4 leaves the list for the old type.
    dao()->updateLocalDataItem(LocalDataItem(4, LocalDataItemDataType::Undefined, "changed"));
    EXPECT_EQ(ids(-1), QList<qint64>({2, 9}));
    dao()->deleteLocalDataItemByLocalDataItemId(2);
    EXPECT_EQ(ids(-1), QList<qint64>({9}));
}

} // namespace
