#include "CreatePublicRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreatePublicRoomRequest::CreatePublicRoomRequest()
    : Request(kType)
{ }

CreatePublicRoomRequest::CreatePublicRoomRequest(qint32 requestId, const QString &roomName)
    : Request(kType, requestId)
    , m_roomName(roomName)
{ }

QUORIX_MESSAGE(CreatePublicRoomRequest)

} // namespace client_server_protocol
