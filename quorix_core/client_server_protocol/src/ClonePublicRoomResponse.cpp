#include "ClonePublicRoomResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ClonePublicRoomResponse::ClonePublicRoomResponse()
    : Response(kType)
{ }

ClonePublicRoomResponse::ClonePublicRoomResponse(qint32 requestId, qint64 createdRoomId)
    : Response(kType, requestId, ResponseError())
    , m_createdRoomId(createdRoomId)
{ }

ClonePublicRoomResponse::ClonePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(ClonePublicRoomResponse)

} // namespace client_server_protocol
