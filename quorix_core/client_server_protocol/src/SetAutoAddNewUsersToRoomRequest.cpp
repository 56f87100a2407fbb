#include "SetAutoAddNewUsersToRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetAutoAddNewUsersToRoomRequest::SetAutoAddNewUsersToRoomRequest()
    : Request(kType)
{ }

SetAutoAddNewUsersToRoomRequest::SetAutoAddNewUsersToRoomRequest(qint32 requestId, qint64 roomId,
                                                                 bool autoAddNewUsersToRoom)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_autoAddNewUsersToRoom(autoAddNewUsersToRoom)
{ }

QUORIX_MESSAGE(SetAutoAddNewUsersToRoomRequest)

SetAutoAddNewUsersToRoomResponse::SetAutoAddNewUsersToRoomResponse()
    : Response(kType)
{ }

SetAutoAddNewUsersToRoomResponse::SetAutoAddNewUsersToRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetAutoAddNewUsersToRoomResponse)

} // namespace client_server_protocol
