#include "SetRoomPinnedRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetRoomPinnedRequest::SetRoomPinnedRequest()
    : Request(kType)
{ }

SetRoomPinnedRequest::SetRoomPinnedRequest(qint32 requestId, qint64 roomId, bool isRoomPinned)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_isRoomPinned(isRoomPinned)
{ }

QUORIX_MESSAGE(SetRoomPinnedRequest)

SetRoomPinnedResponse::SetRoomPinnedResponse()
    : Response(kType)
{ }

SetRoomPinnedResponse::SetRoomPinnedResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetRoomPinnedResponse)

} // namespace client_server_protocol
