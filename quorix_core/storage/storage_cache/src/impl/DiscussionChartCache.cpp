/*
 * Holds one discussion chart per room, loaded through the wrapped DAO on first request and patched
 * as messages are inserted, updated or deleted. Rooms without a held chart are left alone by the
 * patches, since a later request loads them afresh. The held charts can be written to one byte
 * array and read back, which either replaces the whole set or changes nothing.
 */
#include "impl/DiscussionChartCache.h"

#include "TextMessage.h"
#include "TextMessageDao.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

DiscussionChartCache::DiscussionChartCache(TextMessageDao *wrapped)
    : m_wrapped(wrapped)
{ }

DiscussionChart DiscussionChartCache::discussionChartByRoomId(qint64 roomId)
{
    const auto it = m_chartByRoomId.constFind(roomId);
    if (it != m_chartByRoomId.cend()) {
        return it.value();
    }
    const DiscussionChart loaded = m_wrapped->discussionChartByRoomId(roomId);
    m_chartByRoomId.insert(roomId, loaded);
    return loaded;
}

void DiscussionChartCache::insertInto(DiscussionChart *chart, const TextMessage &textMessage)
{
    // The table counts as top-level only the messages without a parent. The
    // chart's own patch also lists a reply's parent as top-level, which is
    // the same thing while the parent is a top-level message of this room;
    // a parent elsewhere, or a reply itself, must not appear there.
    const qint64 parentId = textMessage.parentTextMessageId();
    // Taken before the patch, which itself adds the parent to the top level. With 7 at the top, 12
    // replying to 7 and 15 replying to 12, inserting 15 finds 12 outside {7}, the patch gives {7,
    // 12}, and 12 is removed again below.
    const bool isParentOutsideTopLevel
        = textMessage.isInDiscussion() && !chart->topLevelTextMessageIds().contains(parentId);
    chart->onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(textMessage);
    if (!isParentOutsideTopLevel || chart->isNull()) {
        return;
    }
    FlatSet<qint64> topLevelIds = chart->topLevelTextMessageIds();
    topLevelIds.remove(parentId);
    *chart = DiscussionChart(chart->roomId(), topLevelIds, chart->repliesByParentId(),
                             chart->createdUtcMillisByTextMessageId());
}

void DiscussionChartCache::onTextMessageInserted(const TextMessage &textMessage)
{
    const auto it = m_chartByRoomId.find(textMessage.roomId());
    if (it != m_chartByRoomId.end()) {
        insertInto(&it.value(), textMessage);
    }
}

void DiscussionChartCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    const auto it = m_chartByRoomId.find(textMessage.roomId());
    if (it != m_chartByRoomId.end()) {
        it->onTextMessageDeleted_usedByDiscussionChartCacheOnly(textMessage);
    }
}

void DiscussionChartCache::onTextMessageUpdated(const TextMessage &textMessage,
                                                const TextMessage &oldTextMessage)
{
    // The old version goes out before the new one comes in, each in its own room; in the other
    // order the deletion would hit the id just inserted.
    onTextMessageDeleted(oldTextMessage);
    onTextMessageInserted(textMessage);
}

void DiscussionChartCache::clear()
{
    m_chartByRoomId.clear();
}

QByteArray DiscussionChartCache::toByteArray() const
{
    ArgList args;
    for (auto it = m_chartByRoomId.cbegin(); it != m_chartByRoomId.cend(); ++it) {
        args.addInt64(it.key());
        args.addByteArray(it.value().toByteArray());
    }
    return args.toByteArray();
}

bool DiscussionChartCache::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    QHash<qint64, DiscussionChart> loaded;
    while (reader.hasNext()) {
        const qint64 roomId = reader.readInt64();
        const QByteArray chartBytes = reader.readByteArray();
        // A pair cut short ends the loop; the error is reported once, below.
        if (reader.hasError()) {
            break;
        }
        const DiscussionChart chart = DiscussionChart::fromByteArray(chartBytes);
        if (chart.isNull()) {
            // One null chart rejects the whole array, as does one filed under another room.
            return false;
        }
        // Every later patch of the room would be refused by such a chart.
        if (chart.roomId() != roomId) {
            qCritical() << "DiscussionChart of roomId" << chart.roomId() << "saved under roomId"
                        << roomId;
            return false;
        }
        loaded.insert(roomId, chart);
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    // Reached only when every pair was read, so a failure leaves the held charts as they were.
    m_chartByRoomId = loaded;
    return true;
}

} // namespace storage_cache_impl
