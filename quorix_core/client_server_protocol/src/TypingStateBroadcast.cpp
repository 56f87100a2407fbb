#include "TypingStateBroadcast.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TypingStateBroadcast::TypingStateBroadcast()
    : NetworkMessage(kType, true)
{ }

TypingStateBroadcast::TypingStateBroadcast(qint64 userId, qint64 roomId, bool isTyping,
                                           qint64 editingTextMessageId)
    : NetworkMessage(kType, false)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_isTyping(isTyping)
    , m_editingTextMessageId(editingTextMessageId)
{ }

QUORIX_MESSAGE_FROM_ARGS(TypingStateBroadcast)
QUORIX_MESSAGE_TO_STRING(TypingStateBroadcast)

ArgList TypingStateBroadcast::toArgs() const
{
    ArgList args;
    args.addInt64(m_userId);
    args.addInt64(m_roomId);
    args.addBool(m_isTyping);
    if (m_editingTextMessageId != -1) {
        args.addInt64(m_editingTextMessageId);
    }
    return args;
}

} // namespace client_server_protocol
