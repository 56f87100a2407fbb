/*
 * Keeps user session snapshots in the USER_SESSION_SNAPSHOT table, one row per session id. Writes
 * encode the id as hex and the properties as bytes; fromRow undoes both when the rows are read
 * back. The constructor creates the table, so the other methods can count on it being there.
 */
#include "impl/UserSessionSnapshotDaoImpl.h"

#include "UserSessionSnapshot.h"
#include "impl/DaoImplNeeds.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"
#include "prime/ByteArrayUtil.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

UserSessionSnapshotDaoImpl::UserSessionSnapshotDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    // fromRow reads columns by position, so their order here matters to it: 0 session id, 1 user
    // id, 2 properties, 3 last access. IF NOT EXISTS leaves a table from an earlier run as it is.
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT PRIMARY KEY, "
        "USER_ID INTEGER NOT NULL, PROPERTIES BLOB NOT NULL, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS "
        "INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))"));
}

QList<UserSessionSnapshot> UserSessionSnapshotDaoImpl::allUserSessionSnapshots() const
{
    QList<UserSessionSnapshot> snapshots;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM USER_SESSION_SNAPSHOT"), {},
             "storage_impl::UserSessionSnapshotDaoImpl::allUserSessionSnapshots",
             [&](const QSqlQuery &row) {
                 snapshots.append(fromRow(row));
                 return true;
             });
    return snapshots;
}

void UserSessionSnapshotDaoImpl::insertUserSessionSnapshot(const UserSessionSnapshot &snapshot)
{
    execWrite(m_daoImplNeeds->preparedQuery(
                  "INSERT INTO USER_SESSION_SNAPSHOT (USER_SESSION_ID, USER_ID, PROPERTIES, "
                  "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS) VALUES (?, ?, ?, ?)"),
              {snapshot.userSessionId().toHex(), snapshot.userId(),
               snapshot.properties().toByteArray(), snapshot.lastAccessedByClientUtcMillis()},
              "storage_impl::UserSessionSnapshotDaoImpl::insertUserSessionSnapshot");
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotByUserSessionId(
    const QByteArray &userSessionId)
{
    // The id is bound in the same toHex form as in the insert; the raw bytes would match no row.
    execWrite(m_daoImplNeeds->preparedQuery(
                  "DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_SESSION_ID = ?"),
              {userSessionId.toHex()},
              "storage_impl::UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotByUserSessionId");
}

void UserSessionSnapshotDaoImpl::deleteAllUserSessionSnapshots()
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery("DELETE FROM USER_SESSION_SNAPSHOT");
    query->exec();
    // The return value of exec is ignored above, so this check is what reports a failed delete.
    throwIfQueryFailed(*query,
                       "storage_impl::UserSessionSnapshotDaoImpl::deleteAllUserSessionSnapshots");
}

UserSessionSnapshot UserSessionSnapshotDaoImpl::fromRow(const QSqlQuery &query)
{
    const QString userSessionIdStr = query.value(0).toString();
    QByteArray userSessionId;
    // Bytes 0x0a 0xff are stored as 0aff and turned back here. An id that does not parse is logged
    // and left empty, and the row is still returned with its other values.
    if (!ByteArrayUtil::fromHex(userSessionIdStr.toLatin1(), &userSessionId)) {
        qCritical() << "Cannot parse userSessionIdStr:" << userSessionIdStr;
        userSessionId.clear();
    }
    return UserSessionSnapshot(
        userSessionId, query.value(1).toLongLong(),
        UserSessionSnapshotProperties::fromByteArray(query.value(2).toByteArray()),
        query.value(3).toLongLong());
}

} // namespace storage_impl
