#pragma once

#include "DiscussionChart.h"

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// Per room, the thread structure of its messages, loaded once and then
// patched by every single-message change.
class DiscussionChartCache
{
public:
    explicit DiscussionChartCache(TextMessageDao *wrapped);

    DiscussionChart discussionChartByRoomId(qint64 roomId);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void clear();
    int size() const { return int(m_chartByRoomId.size()); }

    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray &bytes);

private:
    static void insertInto(DiscussionChart *chart, const TextMessage &textMessage);

    TextMessageDao *m_wrapped;
    QHash<qint64, DiscussionChart> m_chartByRoomId;
};

} // namespace storage_cache_impl
