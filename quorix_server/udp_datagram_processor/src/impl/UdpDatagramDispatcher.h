#pragma once

#include <QHash>
#include <QList>

#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"

namespace udp_datagram_processor_impl {

class UdpConnection;
class UdpConnectionPool;

// Decides who hears a talker: the listeners of the rooms it talks to, as the
// room memberships and every session's intercom summary stand right now.
class UdpDatagramDispatcher
{
public:
    explicit UdpDatagramDispatcher(const UdpConnectionPool *pool);

    void setUserToRoomRelationMap(const UserToRoomRelationMap &relations);

    // Each receiver once, in the order the rooms and their members come.
    QList<UdpConnection *> findReceivers(const UdpConnection *sender) const;

private:
    const UdpConnectionPool *m_pool;
    // Members of every room, ascending.
    QHash<qint64, QList<qint64>> m_roomIdToUserIds;
};

} // namespace udp_datagram_processor_impl
