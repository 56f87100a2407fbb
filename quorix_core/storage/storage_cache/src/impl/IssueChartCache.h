#pragma once

#include "IssueChart.h"
#include "IssueFilter.h"

#include <QHash>
#include <QMap>
#include <QtGlobal>

class Storage;
class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// Issue charts by filter. Callers choose the filters, so at most
// s_capacity are held, the least recently asked for dropped first. Charts
// are never patched: a change of any issue drops them all.
class IssueChartCache
{
public:
    static constexpr int s_capacity = 256;

    IssueChartCache(TextMessageDao *wrapped, Storage *storageCache);

    IssueChart issueChart(const IssueFilter &issueFilter);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void clear();
    int size() const { return int(m_entryByFilter.size()); }

private:
    struct Entry
    {
        IssueChart chart;
        qint64 accessOrder = 0;
    };

    // The filter under which the chart is held: an empty room list stands
    // for every room there is, so it shares the entry of the full list.
    IssueFilter keyFor(const IssueFilter &issueFilter);

    TextMessageDao *m_wrapped;
    Storage *m_storageCache;
    QHash<IssueFilter, Entry> m_entryByFilter;
    // Access order to filter; the first is the least recently used.
    QMap<qint64, IssueFilter> m_filterByAccessOrder;
    qint64 m_nextAccessOrder = 0;
};

} // namespace storage_cache_impl
