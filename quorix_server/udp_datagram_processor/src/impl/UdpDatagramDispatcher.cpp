#include "impl/UdpDatagramDispatcher.h"

#include <QSet>

#include <algorithm>

#include "UserToRoomRelation.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"

namespace udp_datagram_processor_impl {

namespace {

bool sortedContains(const QList<qint64> &sorted, qint64 value)
{
    return std::binary_search(sorted.cbegin(), sorted.cend(), value);
}

} // namespace

UdpDatagramDispatcher::UdpDatagramDispatcher(const UdpConnectionPool *pool)
    : m_pool(pool)
{ }

void UdpDatagramDispatcher::setUserToRoomRelationMap(const UserToRoomRelationMap &relations)
{
    QHash<qint64, QList<qint64>> roomIdToUserIds;
    // The keys come ordered by user, so every room's list grows ascending.
    for (auto it = relations.keyBegin(); it != relations.keyEnd(); ++it) {
        roomIdToUserIds[it->second].append(it->first);
    }
    m_roomIdToUserIds = std::move(roomIdToUserIds);
}

QList<UdpConnection *> UdpDatagramDispatcher::findReceivers(const UdpConnection *sender) const
{
    QList<UdpConnection *> receivers;
    // Only needed once a second room adds receivers the first may have given.
    QSet<const UdpConnection *> seen;
    int roomsUsed = 0;
    for (qint64 roomId : sender->userIntercomSummary().peersToStreamAudioTo().roomIds()) {
        const auto members = m_roomIdToUserIds.constFind(roomId);
        // A summary is the client's word; the room and the talker's
        // membership in it are the server's.
        if (members == m_roomIdToUserIds.cend() || !sortedContains(*members, sender->userId())) {
            continue;
        }
        if (++roomsUsed == 2) {
            seen = QSet<const UdpConnection *>(receivers.cbegin(), receivers.cend());
        }
        for (qint64 userId : *members) {
            for (UdpConnection *candidate : m_pool->udpConnectionsByUserId(userId)) {
                if (candidate == sender && !sender->isVoiceEchoEnabled()) {
                    continue;
                }
                if (!sortedContains(
                        candidate->userIntercomSummary().peersToReceiveAudioFrom().roomIds(),
                        roomId)) {
                    continue;
                }
                if (roomsUsed >= 2) {
                    if (seen.contains(candidate)) {
                        continue;
                    }
                    seen.insert(candidate);
                }
                receivers.append(candidate);
            }
        }
    }
    return receivers;
}

} // namespace udp_datagram_processor_impl
