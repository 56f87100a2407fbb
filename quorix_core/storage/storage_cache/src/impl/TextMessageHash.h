#pragma once

#include "TextMessage.h"
#include "impl/RecentlyUsedHash.h"

#include <QList>
#include <QtGlobal>

class TextMessageDao;
class TextMessageList;

namespace storage_cache_impl {

// The recently found messages by id. Writes never store the message they
// carry; they drop the id, and the next find reads the row back.
class TextMessageHash
{
public:
    static constexpr int s_capacity = 10240;

    explicit TextMessageHash(TextMessageDao *wrapped);

    TextMessage find(qint64 textMessageId);
    // Whether the latest find that the DAO answered with nothing was for
    // this id, with no write since: the DAO would give the same answer
    // again.
    bool isKnownAbsent(qint64 textMessageId) const { return textMessageId == m_knownAbsentId; }
    // Ascending id, each id once, missing ids left out.
    TextMessageList select(const QList<qint64> &textMessageIds);
    void remove(qint64 textMessageId);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void clear();
    int size() const { return m_hash.size(); }

private:
    RecentlyUsedHash<TextMessage> m_hash;
    // 0 when none.
    qint64 m_knownAbsentId = 0;
};

} // namespace storage_cache_impl
