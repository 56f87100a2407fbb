/*
 * Declares the table access for session snapshots: the constructor prepares the table, the
 * overrides run the statements, and the private fromRow turns a row into a snapshot.
 */
#pragma once

#include "UserSessionSnapshotDao.h"

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

class UserSessionSnapshotDaoImpl : public UserSessionSnapshotDao
{
public:
    explicit UserSessionSnapshotDaoImpl(DaoImplNeeds *daoImplNeeds);

    QList<UserSessionSnapshot> allUserSessionSnapshots() const override;
    void insertUserSessionSnapshot(const UserSessionSnapshot &snapshot) override;
    void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;
    void deleteAllUserSessionSnapshots() override;

private:
    // The query must already stand on a row.
    static UserSessionSnapshot fromRow(const QSqlQuery &query);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
