#include "RepliesInOtherRooms.h"

#include "DiscussionChart.h"
#include "TextMessage.h"
#include "TextMessageDao.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace engine_impl {

QList<qint64> repliesInOtherRoomsUnder(TextMessageDao *dao, const QList<qint64> &textMessageIds)
{
    // Only older data holds such replies, so this is mostly one empty query.
    const QMap<qint64, QList<qint64>> otherRoomReplies = dao->replyIdsInOtherRoomsByParentId();
    if (otherRoomReplies.isEmpty()) {
        return {};
    }
    QSet<qint64> seen(textMessageIds.cbegin(), textMessageIds.cend());
    QList<qint64> found;
    QList<qint64> parents;
    const auto take = [&](const QList<qint64> &replyIds) {
        for (const qint64 replyId : replyIds) {
            if (!seen.contains(replyId)) {
                seen.insert(replyId);
                found.append(replyId);
                parents.append(replyId);
            }
        }
    };
    // The given messages' replies in their own rooms are their cascade's.
    for (const qint64 id : textMessageIds) {
        take(otherRoomReplies.value(id));
    }
    // A found reply takes its own replies along, in its room and elsewhere.
    // The charts live only in this function: the caller deletes afterwards.
    QHash<qint64, DiscussionChart> chartsByRoomId;
    for (qsizetype i = 0; i < parents.size(); ++i) {
        const qint64 parentId = parents.at(i);
        const qint64 roomId = dao->findTextMessageByTextMessageId(parentId).roomId();
        auto chart = chartsByRoomId.find(roomId);
        if (chart == chartsByRoomId.end()) {
            chart = chartsByRoomId.insert(roomId, dao->discussionChartByRoomId(roomId));
        }
        const FlatSet<qint64> inRoom = chart->repliesByParentId().value(parentId);
        take(QList<qint64>(inRoom.cbegin(), inRoom.cend()));
        take(otherRoomReplies.value(parentId));
    }
    // Found breadth first, so the reverse puts every reply before its parent.
    std::reverse(found.begin(), found.end());
    return found;
}

} // namespace engine_impl
