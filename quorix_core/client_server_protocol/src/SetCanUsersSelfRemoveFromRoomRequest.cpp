#include "SetCanUsersSelfRemoveFromRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetCanUsersSelfRemoveFromRoomRequest::SetCanUsersSelfRemoveFromRoomRequest()
    : Request(kType)
{ }

SetCanUsersSelfRemoveFromRoomRequest::SetCanUsersSelfRemoveFromRoomRequest(
    qint32 requestId, qint64 roomId, bool canUsersSelfRemoveFromRoom)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_canUsersSelfRemoveFromRoom(canUsersSelfRemoveFromRoom)
{ }

QUORIX_MESSAGE(SetCanUsersSelfRemoveFromRoomRequest)

SetCanUsersSelfRemoveFromRoomResponse::SetCanUsersSelfRemoveFromRoomResponse()
    : Response(kType)
{ }

SetCanUsersSelfRemoveFromRoomResponse::SetCanUsersSelfRemoveFromRoomResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetCanUsersSelfRemoveFromRoomResponse)

} // namespace client_server_protocol
