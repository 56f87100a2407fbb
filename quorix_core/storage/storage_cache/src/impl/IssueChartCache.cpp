/*
 * Answers issue chart queries from memory and asks the wrapped DAO on a miss. Two containers have
 * to agree at all times: the hash finds a chart by its normalised filter, and the ordered map
 * finds the filter by access order, which is what eviction walks. Text message events drop both as
 * soon as an issue is involved.
 */
#include "impl/IssueChartCache.h"

#include "RoomDao.h"
#include "RoomList.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

IssueChartCache::IssueChartCache(TextMessageDao *wrapped, Storage *storageCache)
    : m_wrapped(wrapped)
    , m_storageCache(storageCache)
{ }

IssueFilter IssueChartCache::keyFor(const IssueFilter &issueFilter)
{
    if (!issueFilter.roomIds().isEmpty()) {
        return issueFilter;
    }
    // The rooms are read on each such call, so after a room is added or deleted the key differs
    // and the old entry is no longer hit; it ages out or goes with the next clear.
    return IssueFilter(
        issueFilter.authorIds(), m_storageCache->roomDao()->selectAllRooms().roomIds(),
        issueFilter.assigneeIds(), issueFilter.issueTypes(), issueFilter.issueStatuses(),
        issueFilter.priorities(), issueFilter.isIncludeUnassigned());
}

IssueChart IssueChartCache::issueChart(const IssueFilter &issueFilter)
{
    const IssueFilter key = keyFor(issueFilter);
    const auto it = m_entryByFilter.find(key);
    if (it != m_entryByFilter.end()) {
        // The old order has to leave the map before it is overwritten; a leftover would later
        // evict this chart although it was just used.
        m_filterByAccessOrder.remove(it->accessOrder);
        it->accessOrder = m_nextAccessOrder++;
        m_filterByAccessOrder.insert(it->accessOrder, key);
        return it->chart;
    }
    // Loaded before either container changes, so a throwing query leaves both as they were.
    const IssueChart loaded = m_wrapped->issueChart(key);
    const qint64 accessOrder = m_nextAccessOrder++;
    m_entryByFilter.insert(key, Entry {loaded, accessOrder});
    m_filterByAccessOrder.insert(accessOrder, key);
    // With 256 charts held, a new one makes 257 and the smallest order goes. The filter is read
    // through the iterator before erase invalidates it.
    while (m_entryByFilter.size() > s_capacity) {
        const auto oldest = m_filterByAccessOrder.begin();
        m_entryByFilter.remove(oldest.value());
        m_filterByAccessOrder.erase(oldest);
    }
    return loaded;
}

void IssueChartCache::onTextMessageInserted(const TextMessage &textMessage)
{
    if (textMessage.textMessageType() == TextMessageType::Issue) {
        clear();
    }
}

void IssueChartCache::onTextMessageUpdated(const TextMessage &textMessage,
                                           const TextMessage &oldTextMessage)
{
    // The old type counts too: a message that stops being an issue must leave the charts.
    if (oldTextMessage.textMessageType() == TextMessageType::Issue
        || textMessage.textMessageType() == TextMessageType::Issue) {
        clear();
    }
}

void IssueChartCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    onTextMessageInserted(textMessage);
}

void IssueChartCache::clear()
{
    m_entryByFilter.clear();
    m_filterByAccessOrder.clear();
}

} // namespace storage_cache_impl
