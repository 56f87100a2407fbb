#include "CreatePrivateRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreatePrivateRoomRequest::CreatePrivateRoomRequest()
    : Request(kType)
{ }

CreatePrivateRoomRequest::CreatePrivateRoomRequest(qint32 requestId, qint64 userId)
    : Request(kType, requestId)
    , m_userId(userId)
{ }

QUORIX_MESSAGE(CreatePrivateRoomRequest)

} // namespace client_server_protocol
