#include "LatestTextMessagesInRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

LatestTextMessagesInRoomRequest::LatestTextMessagesInRoomRequest()
    : Request(kType)
{ }

LatestTextMessagesInRoomRequest::LatestTextMessagesInRoomRequest(qint32 requestId, qint64 roomId,
                                                                 qint64 greaterThanTextMessageId,
                                                                 qint32 maxTextMessagesLimit)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_greaterThanTextMessageId(greaterThanTextMessageId)
    , m_maxTextMessagesLimit(maxTextMessagesLimit)
{ }

QUORIX_MESSAGE(LatestTextMessagesInRoomRequest)

} // namespace client_server_protocol
