#pragma once

#include "FlatSet.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>

namespace storage_cache_impl {

class MembershipChangeListener;

// Membership reads cached per key; any membership write drops them all.
class UserToRoomRelationCache : public UserToRoomRelationDao
{
public:
    explicit UserToRoomRelationCache(UserToRoomRelationDao *wrapped);

    // Told after each membership write has reached the table; may be null.
    void setMembershipChangeListener(MembershipChangeListener *listener);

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
    // The table's own: whatever this cache holds follows the same writes.
    quint64 version() const override { return m_wrapped->version(); }

    void clear();
    QString toString() const;

private:
    UserToRoomRelationDao *m_wrapped;
    MembershipChangeListener *m_membershipChangeListener = nullptr;
    QMap<QPair<qint64, qint64>, UserToRoomRelation> m_byUserIdAndRoomIdCache;
    QHash<qint64, FlatSet<qint64>> m_userIdsByMutualRoomsCache;
    QHash<qint64, UserToRoomRelationList> m_byUserIdCache;
    QHash<qint64, UserToRoomRelationList> m_byRoomIdCache;
};

} // namespace storage_cache_impl
