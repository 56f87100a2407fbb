#include "SetUserNameRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserNameRequest::SetUserNameRequest()
    : Request(kType)
{ }

SetUserNameRequest::SetUserNameRequest(qint32 requestId, qint64 userId, const QString &userName)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_userName(userName)
{ }

QUORIX_MESSAGE(SetUserNameRequest)

} // namespace client_server_protocol
