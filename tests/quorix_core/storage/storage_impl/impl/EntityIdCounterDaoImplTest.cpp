/*
 * Checks the counter that hands out entity ids, kept as one row per entity type in ID_COUNTER.
 * Taking an id updates that row inside the current pass's transaction, so finishPass must run
 * before a second connection can see it.
 */
#include "RawStorageFixture.h"
#include "StorageException.h"
#include "StorageFixture.h"

#include <LogCapture.h>

using namespace storage_test;
using storage_impl::EntityType;

namespace {

class EntityIdCounterDaoImplTest : public StorageFixture
{
};

TEST_F(EntityIdCounterDaoImplTest, IdsStartAtOneAndGrowPerType)
{
    EXPECT_EQ(users()->nextUserId(), 1);
    EXPECT_EQ(users()->nextUserId(), 2);
    EXPECT_EQ(users()->nextUserId(), 3);
    // Counted inside the pass's transaction, committed with the rows that
    // use the ids.
    EXPECT_TRUE(isInTransaction(m_path));
    DirectConnection db(m_path);
    EXPECT_TRUE(db.rows("SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER").isEmpty());
    ASSERT_TRUE(finishPass(m_path));
    // The row holds the next id to give, not the last one given: after 1, 2 and 3 it is 4.
    EXPECT_EQ(db.rows("SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER"), (QStringList {"1|4"}));
}

TEST_F(EntityIdCounterDaoImplTest, TypesCountIndependently)
{
    QSqlDatabase database = QSqlDatabase::database(m_path, false);
    // A second counter object on the storage's own connection. It takes user id 1 and users() then
    // gets 2, so the count lives in the table and not in either object.
    storage_impl::EntityIdCounterDaoImpl counter(&database);
    const EntityType types[] = {EntityType::User, EntityType::Room, EntityType::TextMessage,
                                EntityType::Attachment, EntityType::LocalDataItem};
    for (const EntityType &type : types) {
        SCOPED_TRACE(type.intValue());
        EXPECT_EQ(counter.nextEntityId(type), 1);
    }
    EXPECT_EQ(counter.nextEntityId(EntityType::Room), 2);
    EXPECT_EQ(users()->nextUserId(), 2);
    ASSERT_TRUE(finishPass(m_path));
    DirectConnection db(m_path);
    EXPECT_EQ(db.rows("SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER ORDER BY ENTITY_TYPE"),
              (QStringList {"1|3", "2|3", "3|2", "5|2", "6|2"}));
}

TEST_F(EntityIdCounterDaoImplTest, DeletedIdsAreNeverHandedOutAgain)
{
    for (int i = 0; i < 3; ++i) {
        const qint64 userId = users()->nextUserId();
        users()->insertUser(user(userId, QStringLiteral("u%1").arg(userId)));
    }
    // Removes the highest id. A counter based on the largest id present would now give 3 again.
    users()->deleteUserByUserId(3);
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(users()->nextUserId(), 4);

    // Nor after a restart.
    m_storage.reset();
    // The old storage is destroyed first, because its connection is registered under the same
    // path. Id 4 was taken after the last finished pass, so getting 5 shows that its count
    // survived the shutdown.
    m_storage = std::make_unique<StorageImpl>(m_path);
    EXPECT_EQ(users()->nextUserId(), 5);
}

TEST_F(EntityIdCounterDaoImplTest, FailuresThrowWithoutLogging)
{
    QSqlDatabase database = QSqlDatabase::database(m_path, false);
    storage_impl::EntityIdCounterDaoImpl counter(&database);
    ASSERT_TRUE(execOnConnection(m_path, "DROP TABLE ID_COUNTER"));
    LogCapture log;
    try {
        counter.nextEntityId(EntityType::User);
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_where.startsWith("storage_impl::EntityIdCounterDaoImpl::nextEntityId:"));
        EXPECT_TRUE(e.m_what.contains("no such table")) << e.m_what.toStdString();
    }
    // Unlike a failed preparedQuery, the exception is the only report here.
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}

} // namespace
