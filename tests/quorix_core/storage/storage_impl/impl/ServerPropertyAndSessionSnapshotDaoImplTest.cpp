/*
 * Checks two small tables through their access objects: server properties, stored as one row per
 * type, and session snapshots, stored as one row per session id. Rows are written, read back as
 * objects and partly looked at with raw SQL to see how they lie in the file. Broken rules such as
 * a double key or an unknown user must surface as StorageException.
 */
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "StorageException.h"
#include "StorageTablesFixture.h"
#include "UserSessionSnapshot.h"
#include "UserSessionSnapshotDao.h"

#include <LogCapture.h>

namespace {

using ServerPropertyDaoImplTest = StorageTablesFixture;

TEST_F(ServerPropertyDaoImplTest, OneRowPerTypeReadBackThroughItsType)
{
    ServerPropertyDao *dao = storage().serverPropertyDao();
    EXPECT_TRUE(dao->findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions)
                    .isNull());
    // An update never creates the row: with nothing stored under the type, the lookup still
    // returns a null property.
    dao->updateServerProperty(ServerProperty::fromQuorixServerId("id-never-inserted"));
    EXPECT_TRUE(
        dao->findServerPropertyByServerPropertyType(ServerPropertyType::QuorixServerId).isNull());

    // The explicit length 3 is needed because the first byte is zero; without it QByteArray would
    // stop there and hold nothing.
    const ServerProperty serverId
        = ServerProperty::fromQuorixServerId(QByteArray("\x00\x01\xff", 3));
    dao->insertServerProperty(serverId);
    EXPECT_EQ(dao->findServerPropertyByServerPropertyType(ServerPropertyType::QuorixServerId),
              serverId);
    EXPECT_THROW(dao->insertServerProperty(serverId), StorageException);

    const ServerProperty changed = ServerProperty::fromQuorixServerId("new id");
    dao->updateServerProperty(changed);
    EXPECT_EQ(dao->findServerPropertyByServerPropertyType(ServerPropertyType::QuorixServerId)
                  .toQuorixServerId(),
              QByteArray("new id"));
    // One row is left, so the update changed it in place; 11 is the number QuorixServerId is
    // stored under.
    EXPECT_EQ(rows("SELECT TYPE FROM SERVER_PROPERTY"), QStringList {"11"});
}

class UserSessionSnapshotDaoImplTest : public StorageTablesFixture
{
protected:
    void SetUp() override
    {
        StorageTablesFixture::SetUp();
        // The snapshots refer to user 1 by foreign key, so this row has to exist before the first
        // insert.
        addUser(1);
    }

    static UserSessionSnapshot snapshot(const QByteArray &sessionId, qint64 userId = 1)
    {
        return UserSessionSnapshot(
            sessionId, userId,
            UserSessionSnapshotProperties(ClientType::Android, QStringLiteral("device"),
                                          QStringLiteral("voip"), QByteArray("key"), true),
            4242);
    }

    UserSessionSnapshotDao *dao() { return storage().userSessionSnapshotDao(); }
};

TEST_F(UserSessionSnapshotDaoImplTest, SessionIdIsStoredAsLowerCaseHexAndFoundByItsBytes)
{
    QByteArray sessionId;
    // Gives the bytes F0 to FF twice over. In hex they are full of letters, which shows that lower
    // case is used.
    for (int i = 0; i < 32; ++i)
        sessionId.append(char(0xF0 + (i % 16)));
    dao()->insertUserSessionSnapshot(snapshot(sessionId));
    dao()->insertUserSessionSnapshot(snapshot(QByteArray(32, 'a')));

    // The column is declared TEXT, but the hex digits are bound as bytes, and SQLite keeps a blob
    // as it is; the CAST makes it readable. The id of 'a' bytes comes first because 61 sorts
    // before f0.
    EXPECT_EQ(rows("SELECT CAST(USER_SESSION_ID AS TEXT), typeof(USER_SESSION_ID) FROM "
                   "USER_SESSION_SNAPSHOT ORDER BY 1"),
              QStringList({QString::fromLatin1(QByteArray(32, 'a').toHex()) + "|blob",
                           QString::fromLatin1(sessionId.toHex()) + "|blob"}));
    EXPECT_EQ(QString::fromLatin1(sessionId.toHex()).size(), 64);
    const QList<UserSessionSnapshot> all = dao()->allUserSessionSnapshots();
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all.contains(snapshot(sessionId)));

    // Three refusals follow: a session id already stored, a snapshot for user 99 who does not
    // exist, and the deletion of user 1 while snapshots still refer to it.
    EXPECT_THROW(dao()->insertUserSessionSnapshot(snapshot(sessionId)), StorageException);
    EXPECT_THROW(dao()->insertUserSessionSnapshot(snapshot(QByteArray(32, 'b'), 99)),
                 StorageException);
    EXPECT_THROW(storage().userDao()->deleteUserByUserId(1), StorageException);

    // An id that was never stored deletes nothing and raises no error.
    dao()->deleteUserSessionSnapshotByUserSessionId(QByteArray(32, 'z'));
    dao()->deleteUserSessionSnapshotByUserSessionId(sessionId);
    EXPECT_EQ(dao()->allUserSessionSnapshots(),
              QList<UserSessionSnapshot> {snapshot(QByteArray(32, 'a'))});
    dao()->deleteAllUserSessionSnapshots();
    EXPECT_TRUE(dao()->allUserSessionSnapshots().isEmpty());
}

TEST_F(UserSessionSnapshotDaoImplTest, AnUndecodableStoredIdReadsAsEmpty)
{
    dao()->insertUserSessionSnapshot(snapshot("x"));
    // Raw SQL puts in text that is not valid hex. Reading keeps the row and its other columns,
    // empties the id and logs the text.
    ASSERT_TRUE(exec("UPDATE USER_SESSION_SNAPSHOT SET USER_SESSION_ID = 'abc'"));
    LogCapture log;
    const QList<UserSessionSnapshot> all = dao()->allUserSessionSnapshots();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all.first().userSessionId().isEmpty());
    EXPECT_EQ(all.first().userId(), 1);
    EXPECT_TRUE(log.contains("Cannot parse userSessionIdStr: \"abc\""))
        << log.messages().join("\n").toStdString();
}

} // namespace
