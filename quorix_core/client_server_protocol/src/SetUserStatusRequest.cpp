#include "SetUserStatusRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserStatusRequest::SetUserStatusRequest()
    : Request(kType)
{ }

SetUserStatusRequest::SetUserStatusRequest(qint32 requestId, qint64 userId, UserStatus userStatus)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_userStatus(userStatus)
{ }

QUORIX_MESSAGE(SetUserStatusRequest)

SetUserStatusResponse::SetUserStatusResponse()
    : Response(kType)
{ }

SetUserStatusResponse::SetUserStatusResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetUserStatusResponse)

} // namespace client_server_protocol
