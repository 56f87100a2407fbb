#include "LatestTextMessagesInRoomResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

LatestTextMessagesInRoomResponse::LatestTextMessagesInRoomResponse()
    : Response(kType)
{ }

LatestTextMessagesInRoomResponse::LatestTextMessagesInRoomResponse(
    qint32 requestId, qint64 roomId, const TextMessageList &textMessages,
    const AttachmentList &attachments)
    : Response(kType, requestId, ResponseError())
    , m_roomId(roomId)
    , m_textMessages(textMessages)
    , m_attachments(attachments)
{ }

QUORIX_MESSAGE(LatestTextMessagesInRoomResponse)

} // namespace client_server_protocol
