#include "impl/UserToRoomRelationCache.h"
#include "DaoCacheFixture.h"
#include "StorageException.h"
#include "UserToRoomRelationList.h"
#include "impl/MembershipChangeListener.h"

#include <QStringList>

using storage_cache_impl::MembershipChangeListener;
using storage_cache_impl::UserToRoomRelationCache;

namespace {

// Records each call, and what the cache answers for the room or user at
// that moment, so a test can see that the maps were dropped first.
class RecordingListener : public MembershipChangeListener
{
public:
    explicit RecordingListener(UserToRoomRelationCache *cache)
        : m_cache(cache)
    { }

    void onMembershipInserted(qint64 userId, qint64 roomId) override
    {
        record(QStringLiteral("inserted %1 %2").arg(userId).arg(roomId), roomId);
    }
    void onMembershipDeleted(qint64 userId, qint64 roomId) override
    {
        record(QStringLiteral("deleted %1 %2").arg(userId).arg(roomId), roomId);
    }
    void onAllMembershipsOfUserDeleted(qint64 userId) override
    {
        m_calls.append(QStringLiteral("user deleted %1: rooms %2")
                           .arg(userId)
                           .arg(ids(m_cache->selectUserToRoomRelationsByUserId(userId).roomIds())));
    }
    void onAllMembershipsOfRoomDeleted(qint64 roomId) override
    {
        record(QStringLiteral("room deleted %1").arg(roomId), roomId);
    }

    QStringList m_calls;

private:
    static QString ids(const QList<qint64> &values)
    {
        QStringList texts;
        for (const qint64 value : values)
            texts.append(QString::number(value));
        return texts.join(QLatin1Char(','));
    }
    void record(const QString &call, qint64 roomId)
    {
        m_calls.append(call + QStringLiteral(": members ")
                       + ids(m_cache->selectUserToRoomRelationsByRoomId(roomId).userIds()));
    }

    UserToRoomRelationCache *m_cache;
};

class UserToRoomRelationCacheTest : public DaoCacheFixture
{
protected:
    void SetUp() override
    {
        DaoCacheFixture::SetUp();
        for (qint64 id = 1; id <= 4; ++id) {
            addUser(id);
            addRoom(id);
        }
        addMembership(1, 1);
        addMembership(2, 1);
        addMembership(1, 2);
        addMembership(3, 3);
    }

    UserToRoomRelationDao *dao() { return storage().userToRoomRelationDao(); }

    void expectSameAsTable(UserToRoomRelationCache &cache)
    {
        for (qint64 id = 1; id <= 4; ++id) {
            SCOPED_TRACE(id);
            EXPECT_EQ(cache.selectUserToRoomRelationsByUserId(id),
                      dao()->selectUserToRoomRelationsByUserId(id));
            EXPECT_EQ(cache.selectUserToRoomRelationsByRoomId(id),
                      dao()->selectUserToRoomRelationsByRoomId(id));
            EXPECT_EQ(cache.userIdsByMutualRooms(id), dao()->userIdsByMutualRooms(id));
            for (qint64 roomId = 1; roomId <= 4; ++roomId)
                EXPECT_EQ(cache.findUserToRoomRelationByUserIdAndRoomId(id, roomId),
                          dao()->findUserToRoomRelationByUserIdAndRoomId(id, roomId));
        }
        const QList<qint64> rooms {3, 1, 2, 1, 4};
        EXPECT_EQ(cache.selectUserToRoomRelationsByRoomIds(rooms),
                  dao()->selectUserToRoomRelationsByRoomIds(rooms));
        EXPECT_EQ(cache.selectAllUserToRoomRelations(), dao()->selectAllUserToRoomRelations());
    }
};

TEST_F(UserToRoomRelationCacheTest, ReadsAreKeptPerKeyEmptyAnswersIncluded)
{
    UserToRoomRelationCache cache(dao());
    EXPECT_EQ(cache.toString(),
              "UserToRoomRelationCache[m_byUserIdAndRoomIdCache.size()=0, "
              "m_userIdsByMutualRoomsCache.size()=0, m_byUserIdCache.size()=0, "
              "m_byRoomIdCache.size()=0]");
    expectSameAsTable(cache);

    auto sql = trace();
    EXPECT_EQ(cache.selectUserToRoomRelationsByUserId(1).roomIds(), QList<qint64>({1, 2}));
    EXPECT_TRUE(cache.selectUserToRoomRelationsByUserId(4).isEmpty());
    EXPECT_TRUE(cache.selectUserToRoomRelationsByRoomId(4).isEmpty());
    EXPECT_EQ(cache.userIdsByMutualRooms(1).values(), QList<qint64>({1, 2}));
    EXPECT_FALSE(cache.findUserToRoomRelationByUserIdAndRoomId(2, 1).isNull());
    // The same room twice yields its relations once, by user then room.
    const UserToRoomRelationList relations = cache.selectUserToRoomRelationsByRoomIds({2, 1, 2});
    ASSERT_EQ(relations.size(), 3);
    EXPECT_EQ(relations.at(0).userId(), 1);
    EXPECT_EQ(relations.at(0).roomId(), 1);
    EXPECT_EQ(relations.at(1).roomId(), 2);
    EXPECT_EQ(relations.at(2).userId(), 2);
    EXPECT_TRUE(sql->statements().isEmpty()) << sql->statements().join("\n").toStdString();

    // A pair the table does not have is asked for every time.
    EXPECT_TRUE(cache.findUserToRoomRelationByUserIdAndRoomId(4, 4).isNull());
    EXPECT_EQ(sql->statements().size(), 1);
    EXPECT_TRUE(cache.findUserToRoomRelationByUserIdAndRoomId(4, 4).isNull());
    EXPECT_EQ(sql->statements().size(), 2);
    // The whole table is never kept.
    cache.selectAllUserToRoomRelations();
    EXPECT_EQ(sql->statements().size(), 3);
    // The four memberships under their pairs, and the null answer under its
    // own (0, 0).
    EXPECT_EQ(cache.toString(),
              "UserToRoomRelationCache[m_byUserIdAndRoomIdCache.size()=5, "
              "m_userIdsByMutualRoomsCache.size()=4, m_byUserIdCache.size()=4, "
              "m_byRoomIdCache.size()=4]");
}

TEST_F(UserToRoomRelationCacheTest, EveryWriteDropsAllFourMapsBeforeTheListenerHears)
{
    UserToRoomRelationCache cache(dao());
    RecordingListener listener(&cache);
    cache.setMembershipChangeListener(&listener);

    const struct
    {
        const char *name;
        std::function<void()> write;
        QString call;
    } writes[] = {
        {"insert", [&]() { cache.insertUserToRoomRelation(membership(4, 1)); },
         "inserted 4 1: members 1,2,4"},
        {"delete one", [&]() { cache.deleteUserToRoomRelationByUserIdAndRoomId(2, 1); },
         "deleted 2 1: members 1,4"},
        {"update",
         [&]() {
             UserToRoomRelationProperties properties;
             properties.setIsPinned(true);
             cache.updateUserToRoomRelation(UserToRoomRelation(1, 1, properties));
         },
         QString()},
        {"delete user", [&]() { cache.deleteAllUserToRoomRelationsByUserId(1); },
         "user deleted 1: rooms "},
        {"delete room", [&]() { cache.deleteAllUserToRoomRelationsByRoomId(3); },
         "room deleted 3: members "},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        expectSameAsTable(cache);
        listener.m_calls.clear();
        write.write();
        EXPECT_EQ(listener.m_calls,
                  write.call.isEmpty() ? QStringList() : QStringList {write.call});
        expectSameAsTable(cache);
    }

    // Without a listener the writes work the same.
    cache.setMembershipChangeListener(nullptr);
    cache.insertUserToRoomRelation(membership(2, 2));
    expectSameAsTable(cache);
}

TEST_F(UserToRoomRelationCacheTest, AFailedWriteKeepsTheMapsAndTellsNobody)
{
    UserToRoomRelationCache cache(dao());
    RecordingListener listener(&cache);
    cache.setMembershipChangeListener(&listener);
    expectSameAsTable(cache);
    const QString before = cache.toString();
    EXPECT_THROW(cache.insertUserToRoomRelation(membership(1, 1)), StorageException);
    EXPECT_THROW(cache.insertUserToRoomRelation(membership(9, 1)), StorageException);
    EXPECT_EQ(cache.toString(), before);
    EXPECT_TRUE(listener.m_calls.isEmpty());
    expectSameAsTable(cache);
}

} // namespace
