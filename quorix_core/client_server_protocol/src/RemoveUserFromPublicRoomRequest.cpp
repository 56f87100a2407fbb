#include "RemoveUserFromPublicRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

RemoveUserFromPublicRoomRequest::RemoveUserFromPublicRoomRequest()
    : Request(kType)
{ }

RemoveUserFromPublicRoomRequest::RemoveUserFromPublicRoomRequest(qint32 requestId, qint64 userId,
                                                                 qint64 roomId)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_roomId(roomId)
{ }

QUORIX_MESSAGE(RemoveUserFromPublicRoomRequest)

RemoveUserFromPublicRoomResponse::RemoveUserFromPublicRoomResponse()
    : Response(kType)
{ }

RemoveUserFromPublicRoomResponse::RemoveUserFromPublicRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(RemoveUserFromPublicRoomResponse)

} // namespace client_server_protocol
