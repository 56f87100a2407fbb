#include "impl/UserCache.h"
#include "DaoCacheFixture.h"
#include "FlakyDaos.h"
#include "StorageException.h"
#include "UserList.h"

using storage_cache_impl::UserCache;

namespace {

class UserCacheTest : public DaoCacheFixture
{
protected:
    UserDao *dao() { return storage().userDao(); }

    void expectSameAsTable(UserCache &cache, const QList<qint64> &ids)
    {
        EXPECT_EQ(cache.selectAllUsers(), dao()->selectAllUsers());
        for (const qint64 id : ids) {
            SCOPED_TRACE(id);
            EXPECT_EQ(cache.findUserByUserId(id), dao()->findUserByUserId(id));
            const QString name = QStringLiteral("user%1").arg(id);
            EXPECT_EQ(cache.findUserByUserName(name), dao()->findUserByUserName(name));
        }
    }
};

TEST_F(UserCacheTest, TheTableIsReadOnceAndEveryLaterReadIsAnsweredFromMemory)
{
    addUser(3);
    addUser(1);
    dao()->insertUser(user(2, QStringLiteral("Alice")));
    UserCache cache(dao());
    EXPECT_EQ(cache.toString(), "UserCache[0]");

    auto sql = trace();
    EXPECT_EQ(cache.findUserByUserId(1), dao()->findUserByUserId(1));
    EXPECT_EQ(sql->count("SELECT * FROM USER"), 1);
    sql = trace();
    EXPECT_EQ(cache.findUserByUserId(3).userName(), "user3");
    EXPECT_TRUE(cache.findUserByUserId(4).isNull());
    EXPECT_EQ(cache.findUserByUserName(QStringLiteral("Alice")).userId(), 2);
    // Names are compared exactly, as the table's = does.
    EXPECT_TRUE(cache.findUserByUserName(QStringLiteral("alice")).isNull());
    EXPECT_TRUE(cache.findUserByUserName(QStringLiteral("Alice ")).isNull());
    EXPECT_EQ(cache.selectAllUsers().userIds(), QList<qint64>({1, 2, 3}));
    EXPECT_TRUE(sql->statements().isEmpty()) << sql->statements().join("\n").toStdString();
    EXPECT_EQ(cache.toString(), "UserCache[3]");
    // The next id goes to the counter, not to the map.
    const qint64 next = cache.nextUserId();
    EXPECT_EQ(dao()->nextUserId(), next + 1);
}

TEST_F(UserCacheTest, WritesReachTheTableAndTheMapFollowsThem)
{
    addUser(1);
    addUser(2);
    UserCache cache(dao());
    // A delete as the first operation loads the table first; removing the
    // id afterwards finds nothing left to remove.
    cache.deleteUserByUserId(2);
    EXPECT_EQ(cache.toString(), "UserCache[1]");
    expectSameAsTable(cache, {1, 2});

    cache.insertUser(user(5));
    User renamed = user(1, QStringLiteral("renamed"), 999);
    cache.updateUser(renamed);
    EXPECT_EQ(cache.findUserByUserName(QStringLiteral("renamed")), renamed);
    EXPECT_TRUE(cache.findUserByUserName(QStringLiteral("user1")).isNull());
    expectSameAsTable(cache, {1, 2, 5});

    // An update of a user the table does not have writes no row, so the
    // cache must not answer with it either.
    cache.updateUser(user(7));
    EXPECT_TRUE(cache.findUserByUserId(7).isNull());
    expectSameAsTable(cache, {7});

    // A failing write leaves the memory as it was.
    EXPECT_THROW(cache.insertUser(user(5, QStringLiteral("other"))), StorageException);
    EXPECT_THROW(cache.insertUser(user(9, QStringLiteral("user5"))), StorageException);
    expectSameAsTable(cache, {5, 9});
    EXPECT_EQ(cache.toString(), "UserCache[2]");

    cache.clear();
    EXPECT_EQ(cache.toString(), "UserCache[0]");
    addUser(8); // behind the cache's back: a cleared cache reads the table again
    expectSameAsTable(cache, {1, 5, 8});
}

// A table that holds two users of one name, which only an old database
// without the name's uniqueness can.
class DuplicateNamesDao : public FlakyUserDao
{
public:
    using FlakyUserDao::FlakyUserDao;
    UserList selectAllUsers() override
    {
        const auto row = [](qint64 userId, const char *name) {
            return User(userId, QString::fromLatin1(name), QStringLiteral("hash"),
                        UserStatus::Active, false, UserProperties(), 1, 1);
        };
        return UserList({row(5, "same"), row(3, "same"), row(4, "other")});
    }
};

TEST_F(UserCacheTest, OfTwoUsersWithOneNameTheLowerIdIsFound)
{
    DuplicateNamesDao rows(dao());
    UserCache cache(&rows);
    EXPECT_EQ(cache.findUserByUserName(QStringLiteral("same")).userId(), 3);
    cache.deleteUserByUserId(3);
    EXPECT_EQ(cache.findUserByUserName(QStringLiteral("same")).userId(), 5);
    cache.updateUser(user(4, QStringLiteral("same")));
    EXPECT_EQ(cache.findUserByUserName(QStringLiteral("same")).userId(), 4);
    EXPECT_TRUE(cache.findUserByUserName(QStringLiteral("other")).isNull());
    cache.updateUser(user(4, QStringLiteral("other")));
    cache.updateUser(user(5, QStringLiteral("renamed")));
    EXPECT_TRUE(cache.findUserByUserName(QStringLiteral("same")).isNull());
    EXPECT_EQ(cache.findUserByUserName(QStringLiteral("other")).userId(), 4);
    EXPECT_EQ(cache.findUserByUserName(QStringLiteral("renamed")).userId(), 5);
}

TEST_F(UserCacheTest, AFailedLoadLeavesNothingBehindAndTheNextReadLoadsAgain)
{
    addUser(1);
    FlakyUserDao flaky(dao());
    UserCache cache(&flaky);
    flaky.failNextLoad = true;
    EXPECT_THROW(cache.findUserByUserId(1), StorageException);
    EXPECT_EQ(cache.toString(), "UserCache[0]");
    EXPECT_EQ(cache.findUserByUserId(1), dao()->findUserByUserId(1));
    EXPECT_EQ(flaky.loads, 2);

    // A write whose preparatory load fails is not forwarded at all.
    cache.clear();
    flaky.failNextLoad = true;
    EXPECT_THROW(cache.insertUser(user(2)), StorageException);
    EXPECT_TRUE(dao()->findUserByUserId(2).isNull());
    EXPECT_TRUE(cache.findUserByUserId(2).isNull());
}

TEST_F(UserCacheTest, ACacheClearedWhileAWriteRunsIsLoadedAfresh)
{
    addUser(1);
    FlakyUserDao flaky(dao());
    UserCache cache(&flaky);
    flaky.duringWrite = [&cache]() { cache.clear(); };
    const struct
    {
        const char *name;
        std::function<void()> write;
    } writes[] = {
        {"insert", [&]() { cache.insertUser(user(2)); }},
        {"update", [&]() { cache.updateUser(user(1, QStringLiteral("renamed"))); }},
        {"delete", [&]() { cache.deleteUserByUserId(2); }},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        cache.selectAllUsers();
        write.write();
        EXPECT_EQ(cache.toString(), "UserCache[0]");
        EXPECT_EQ(cache.selectAllUsers(), dao()->selectAllUsers());
    }
}

} // namespace
