#include "SetPublicRoomModeratorRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetPublicRoomModeratorRequest::SetPublicRoomModeratorRequest()
    : Request(kType)
{ }

SetPublicRoomModeratorRequest::SetPublicRoomModeratorRequest(qint32 requestId, qint64 roomId,
                                                             qint64 targetUserId, bool isModerator)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_targetUserId(targetUserId)
    , m_isModerator(isModerator)
{ }

QUORIX_MESSAGE(SetPublicRoomModeratorRequest)

SetPublicRoomModeratorResponse::SetPublicRoomModeratorResponse()
    : Response(kType)
{ }

SetPublicRoomModeratorResponse::SetPublicRoomModeratorResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetPublicRoomModeratorResponse)

} // namespace client_server_protocol
