/*
 * Declares the table access for room memberships together with a version number that moves with
 * each write, so callers can notice when rows they have read may have changed. The connection
 * member lets discarded writes move the version too, and the destructor has to end it.
 */
#pragma once

#include "UserToRoomRelationDao.h"

#include <QMetaObject>

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

class UserToRoomRelationDaoImpl : public UserToRoomRelationDao
{
public:
    explicit UserToRoomRelationDaoImpl(DaoImplNeeds *daoImplNeeds);
    ~UserToRoomRelationDaoImpl() override;
    // A copy would share the connection handle while the lambda goes on updating only the
    // original, and destroying the copy would disconnect the original.
    UserToRoomRelationDaoImpl(const UserToRoomRelationDaoImpl &) = delete;
    UserToRoomRelationDaoImpl &operator=(const UserToRoomRelationDaoImpl &) = delete;

    void insertUserToRoomRelation(const UserToRoomRelation &relation) override;
    void updateUserToRoomRelation(const UserToRoomRelation &relation) override;
    void deleteAllUserToRoomRelationsByUserId(qint64 userId) override;
    void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) override;
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    UserToRoomRelationList selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationList selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    UserToRoomRelationList
    selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds) override;
    UserToRoomRelationMap selectAllUserToRoomRelations() override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                               qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;
    quint64 version() const override { return m_version; }

private:
    void changeVersion();

    static UserToRoomRelation fromRow(const QSqlQuery &query);
    UserToRoomRelationList selectByOneId(const char *sql, qint64 id, const char *where);

    DaoImplNeeds *m_daoImplNeeds;
    // The 0 lasts only until the constructor body runs; the numbers handed out start at 1.
    quint64 m_version = 0;
    QMetaObject::Connection m_writesDiscardedConnection;
};

} // namespace storage_impl
