#include "CreatePrivateRoomResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreatePrivateRoomResponse::CreatePrivateRoomResponse()
    : Response(kType)
{ }

CreatePrivateRoomResponse::CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

CreatePrivateRoomResponse::CreatePrivateRoomResponse(qint32 requestId, qint64 createdRoomId)
    : Response(kType, requestId, ResponseError())
    , m_createdRoomId(createdRoomId)
{ }

QUORIX_MESSAGE(CreatePrivateRoomResponse)

} // namespace client_server_protocol
