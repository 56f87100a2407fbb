/*
 * Exercises the table that links users to rooms: the order of reads, the key rules, the users
 * reachable through shared rooms, and a version number that tells readers when memberships may
 * have changed. SetUp creates the users and rooms that the foreign keys ask for, relation() builds
 * a membership from two ids, and pairs() reduces results to id pairs for comparison. The rollback
 * case opens a StorageEventDispatchScope of its own, to read the version right after the writes
 * are discarded.
 */
#include <functional>

#include "StorageEventDispatchScope.h"
#include "StorageException.h"
#include "StorageTablesFixture.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"

namespace {

class UserToRoomRelationDaoImplTest : public StorageTablesFixture
{
protected:
    void SetUp() override
    {
        StorageTablesFixture::SetUp();
        for (qint64 userId : {1, 5, 7, 9})
            addUser(userId);
        for (qint64 roomId : {1, 2, 3})
            addRoom(roomId);
    }

    UserToRoomRelationDao *dao() { return storage().userToRoomRelationDao(); }

    static UserToRoomRelation relation(qint64 userId, qint64 roomId, bool isModerator = false)
    {
        UserToRoomRelationProperties properties;
        properties.setIsModerator(isModerator);
        return UserToRoomRelation(userId, roomId, properties);
    }

    static QList<QPair<qint64, qint64>> pairs(const UserToRoomRelationList &relations)
    {
        QList<QPair<qint64, qint64>> result;
        for (const UserToRoomRelation &r : relations)
            result.append({r.userId(), r.roomId()});
        return result;
    }
};

TEST_F(UserToRoomRelationDaoImplTest, SchemaAndIndexes)
{
    EXPECT_EQ(rows("SELECT name FROM pragma_table_info('USER_TO_ROOM_RELATION') ORDER BY cid"),
              QStringList({"USER_ID", "ROOM_ID", "PROPERTIES"}));
    // Indexes that SQLite creates by itself for keys have a null sql column, so only the
    // explicitly created ones are listed.
    EXPECT_EQ(
        rows("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = "
             "'USER_TO_ROOM_RELATION' AND sql IS NOT NULL ORDER BY name"),
        QStringList({"IDX_USER_TO_ROOM_RELATION_ROOM_ID", "IDX_USER_TO_ROOM_RELATION_USER_ID"}));
}

TEST_F(UserToRoomRelationDaoImplTest, MembershipsReadBackInTheirOrders)
{
    // The six pairs go in unsorted, so the ordered results below cannot come from insertion order.
    for (const auto &[userId, roomId] :
         QList<QPair<qint64, qint64>> {{9, 2}, {1, 2}, {5, 1}, {1, 1}, {9, 1}, {7, 3}})
        dao()->insertUserToRoomRelation(relation(userId, roomId));
    // The same pair is refused a second time, and the count of 6 further down shows that it left
    // nothing behind.
    EXPECT_THROW(dao()->insertUserToRoomRelation(relation(1, 1)), StorageException);

    using P = QList<QPair<qint64, qint64>>;
    EXPECT_EQ(pairs(dao()->selectUserToRoomRelationsByUserId(1)), P({{1, 1}, {1, 2}}));
    EXPECT_EQ(pairs(dao()->selectUserToRoomRelationsByRoomId(1)), P({{1, 1}, {5, 1}, {9, 1}}));
    // Room 2 is named twice, but its members are not repeated: three members of room 1 and two of
    // room 2 give five rows, ordered by user and then by room.
    EXPECT_EQ(pairs(dao()->selectUserToRoomRelationsByRoomIds({2, 1, 2})),
              P({{1, 1}, {1, 2}, {5, 1}, {9, 1}, {9, 2}}));
    EXPECT_TRUE(dao()->selectUserToRoomRelationsByRoomIds({}).isEmpty());

    const UserToRoomRelationMap all = dao()->selectAllUserToRoomRelations();
    EXPECT_EQ(all.size(), 6);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        EXPECT_EQ(it.key().first, it.value().userId());
        EXPECT_EQ(it.key().second, it.value().roomId());
    }

    dao()->updateUserToRoomRelation(relation(5, 1, true));
    EXPECT_TRUE(dao()->findUserToRoomRelationByUserIdAndRoomId(5, 1).properties().isModerator());
    EXPECT_TRUE(dao()->findUserToRoomRelationByUserIdAndRoomId(5, 2).isNull());
}

TEST_F(UserToRoomRelationDaoImplTest, MutualRoomUsersAlwaysIncludeTheUser)
{
    EXPECT_EQ(dao()->userIdsByMutualRooms(1).values(), QList<qint64>({1}));
    for (const auto &[userId, roomId] :
         QList<QPair<qint64, qint64>> {{1, 1}, {5, 1}, {9, 1}, {1, 2}, {9, 2}, {7, 3}})
        dao()->insertUserToRoomRelation(relation(userId, roomId));
    // User 9 shares both room 1 and room 2 with user 1 and is still listed once; user 7 is alone
    // in room 3.
    EXPECT_EQ(dao()->userIdsByMutualRooms(1).values(), QList<qint64>({1, 5, 9}));
    EXPECT_EQ(dao()->userIdsByMutualRooms(7).values(), QList<qint64>({7}));
}

TEST_F(UserToRoomRelationDaoImplTest, ForeignKeysNeedUserAndRoomAndGuardThem)
{
    EXPECT_THROW(dao()->insertUserToRoomRelation(relation(99, 1)), StorageException);
    EXPECT_THROW(dao()->insertUserToRoomRelation(relation(1, 99)), StorageException);
    dao()->insertUserToRoomRelation(relation(1, 1));
    dao()->insertUserToRoomRelation(relation(5, 1));
    // Room 1 and user 1 are still referenced by memberships, so neither can go. The steps below
    // delete the memberships first, and then the same two deletes succeed.
    EXPECT_THROW(storage().roomDao()->deleteRoomByRoomId(1), StorageException);
    EXPECT_THROW(storage().userDao()->deleteUserByUserId(1), StorageException);

    dao()->deleteAllUserToRoomRelationsByUserId(1);
    storage().userDao()->deleteUserByUserId(1);
    // User 5 is not in room 2, so this removes nothing and (5, 1) is still counted next.
    dao()->deleteUserToRoomRelationByUserIdAndRoomId(5, 2);
    EXPECT_EQ(dao()->selectUserToRoomRelationsByRoomId(1).size(), 1);
    dao()->deleteAllUserToRoomRelationsByRoomId(1);
    storage().roomDao()->deleteRoomByRoomId(1);
    EXPECT_TRUE(dao()->selectAllUserToRoomRelations().isEmpty());
}

} // namespace

// Readers keep lists derived from the memberships under the version: every
// write, and a rollback that takes writes back, must give a new one, and a
// read must not.
TEST_F(UserToRoomRelationDaoImplTest, VersionChangesWithEveryWriteAndEveryRollback)
{
    dao()->insertUserToRoomRelation(relation(1, 1));
    dao()->insertUserToRoomRelation(relation(5, 1));
    dao()->insertUserToRoomRelation(relation(7, 2));
    dao()->insertUserToRoomRelation(relation(9, 3));
    // The cases run in order on the same rows. The insert adds (9, 1), which the update changes
    // and the first delete removes; user 5 and room 2 still have their rows from above, so each
    // write case really touches one.
    const struct
    {
        const char *name;
        std::function<void()> access;
        bool changes;
    } cases[] = {
        {"reads",
         [&] {
             dao()->selectUserToRoomRelationsByRoomId(1);
             dao()->selectUserToRoomRelationsByUserId(1);
             dao()->findUserToRoomRelationByUserIdAndRoomId(1, 1);
             dao()->userIdsByMutualRooms(1);
             dao()->selectAllUserToRoomRelations();
         },
         false},
        {"insert", [&] { dao()->insertUserToRoomRelation(relation(9, 1)); }, true},
        {"update", [&] { dao()->updateUserToRoomRelation(relation(9, 1, true)); }, true},
        {"delete one", [&] { dao()->deleteUserToRoomRelationByUserIdAndRoomId(9, 1); }, true},
        {"delete a user's", [&] { dao()->deleteAllUserToRoomRelationsByUserId(5); }, true},
        {"delete a room's", [&] { dao()->deleteAllUserToRoomRelationsByRoomId(2); }, true},
        {"a rolled-back dispatch",
         [&] {
             StorageEventDispatchScope scope;
             dao()->insertUserToRoomRelation(relation(7, 3));
             const quint64 written = dao()->version();
             scope.discardWrites();
             // The number seen during the dispatch must not survive it, because a list kept under
             // it would include the discarded (7, 3). The check after the case also rules out a
             // return to the number from before.
             EXPECT_NE(dao()->version(), written);
             EXPECT_TRUE(dao()->findUserToRoomRelationByUserIdAndRoomId(7, 3).isNull());
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 before = dao()->version();
        c.access();
        EXPECT_EQ(dao()->version() != before, c.changes);
    }
}
