#include "InitConnectionRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

InitConnectionRequest::InitConnectionRequest()
    : Request(kType)
{ }

InitConnectionRequest::InitConnectionRequest(qint32 requestId, const QByteArray &userSessionId)
    : Request(kType, requestId)
    , m_userSessionId(userSessionId)
{ }

QUORIX_MESSAGE(InitConnectionRequest)

} // namespace client_server_protocol
