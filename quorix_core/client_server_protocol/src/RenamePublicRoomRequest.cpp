#include "RenamePublicRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

RenamePublicRoomRequest::RenamePublicRoomRequest()
    : Request(kType)
{ }

RenamePublicRoomRequest::RenamePublicRoomRequest(qint32 requestId, qint64 roomId,
                                                 const QString &roomName)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_roomName(roomName)
{ }

QUORIX_MESSAGE(RenamePublicRoomRequest)

RenamePublicRoomResponse::RenamePublicRoomResponse()
    : Response(kType)
{ }

RenamePublicRoomResponse::RenamePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(RenamePublicRoomResponse)

} // namespace client_server_protocol
