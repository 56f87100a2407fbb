#include "impl/TextMessageHash.h"

#include "TextMessageDao.h"
#include "TextMessageList.h"

namespace storage_cache_impl {

TextMessageHash::TextMessageHash(TextMessageDao *wrapped)
    : m_hash(s_capacity, [wrapped](qint64 textMessageId) {
        return wrapped->findTextMessageByTextMessageId(textMessageId);
    })
{ }

TextMessage TextMessageHash::find(qint64 textMessageId)
{
    const bool asksDao = !m_hash.contains(textMessageId);
    const TextMessage textMessage = m_hash.find(textMessageId);
    // One id at a time, the latest: a new message's check asks for the id
    // that its creator has just found free, perhaps with a look at the
    // parent in between. Reads leave it; only writes can change the answer.
    if (asksDao && textMessage.isNull())
        m_knownAbsentId = textMessageId;
    return textMessage;
}

TextMessageList TextMessageHash::select(const QList<qint64> &textMessageIds)
{
    return TextMessageList(m_hash.select(textMessageIds).values());
}

void TextMessageHash::remove(qint64 textMessageId)
{
    m_knownAbsentId = 0;
    m_hash.remove(textMessageId);
}

void TextMessageHash::onTextMessageInserted(const TextMessage &textMessage)
{
    m_knownAbsentId = 0;
    m_hash.remove(textMessage.textMessageId());
}

void TextMessageHash::onTextMessageUpdated(const TextMessage &textMessage,
                                           const TextMessage &oldTextMessage)
{
    m_knownAbsentId = 0;
    m_hash.remove(textMessage.textMessageId());
    m_hash.remove(oldTextMessage.textMessageId());
}

void TextMessageHash::onTextMessageDeleted(const TextMessage &textMessage)
{
    m_knownAbsentId = 0;
    m_hash.remove(textMessage.textMessageId());
}

void TextMessageHash::clear()
{
    m_knownAbsentId = 0;
    m_hash.clear();
}

} // namespace storage_cache_impl
