#include "CreatePublicRoomResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreatePublicRoomResponse::CreatePublicRoomResponse()
    : Response(kType)
{ }

CreatePublicRoomResponse::CreatePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

CreatePublicRoomResponse::CreatePublicRoomResponse(qint32 requestId, qint64 createdRoomId)
    : Response(kType, requestId, ResponseError())
    , m_createdRoomId(createdRoomId)
{ }

QUORIX_MESSAGE(CreatePublicRoomResponse)

} // namespace client_server_protocol
