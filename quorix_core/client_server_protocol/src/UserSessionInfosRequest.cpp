#include "UserSessionInfosRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSessionInfosRequest::UserSessionInfosRequest()
    : Request(kType)
{ }

UserSessionInfosRequest::UserSessionInfosRequest(qint32 requestId, qint64 userId)
    : Request(kType, requestId)
    , m_userId(userId)
{ }

QUORIX_MESSAGE(UserSessionInfosRequest)

} // namespace client_server_protocol
