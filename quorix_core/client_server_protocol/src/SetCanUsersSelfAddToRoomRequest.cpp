#include "SetCanUsersSelfAddToRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetCanUsersSelfAddToRoomRequest::SetCanUsersSelfAddToRoomRequest()
    : Request(kType)
{ }

SetCanUsersSelfAddToRoomRequest::SetCanUsersSelfAddToRoomRequest(qint32 requestId, qint64 roomId,
                                                                 bool canUsersSelfAddToRoom)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_canUsersSelfAddToRoom(canUsersSelfAddToRoom)
{ }

QUORIX_MESSAGE(SetCanUsersSelfAddToRoomRequest)

SetCanUsersSelfAddToRoomResponse::SetCanUsersSelfAddToRoomResponse()
    : Response(kType)
{ }

SetCanUsersSelfAddToRoomResponse::SetCanUsersSelfAddToRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetCanUsersSelfAddToRoomResponse)

} // namespace client_server_protocol
