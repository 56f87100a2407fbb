#pragma once

#include <QtGlobal>

namespace storage_cache_impl {

// Told by the membership cache after a membership write has reached the
// database, so that data derived from who is in a room can follow.
class MembershipChangeListener
{
public:
    virtual ~MembershipChangeListener() = default;

    virtual void onMembershipInserted(qint64 userId, qint64 roomId) = 0;
    virtual void onMembershipDeleted(qint64 userId, qint64 roomId) = 0;
    virtual void onAllMembershipsOfUserDeleted(qint64 userId) = 0;
    virtual void onAllMembershipsOfRoomDeleted(qint64 roomId) = 0;
};

} // namespace storage_cache_impl
