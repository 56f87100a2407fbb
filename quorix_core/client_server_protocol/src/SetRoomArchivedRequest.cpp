#include "SetRoomArchivedRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetRoomArchivedRequest::SetRoomArchivedRequest()
    : Request(kType)
{ }

SetRoomArchivedRequest::SetRoomArchivedRequest(qint32 requestId, qint64 roomId, bool isRoomArchived)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_isRoomArchived(isRoomArchived)
{ }

QUORIX_MESSAGE(SetRoomArchivedRequest)

SetRoomArchivedResponse::SetRoomArchivedResponse()
    : Response(kType)
{ }

SetRoomArchivedResponse::SetRoomArchivedResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetRoomArchivedResponse)

} // namespace client_server_protocol
