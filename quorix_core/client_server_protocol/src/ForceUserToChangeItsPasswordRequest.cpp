#include "ForceUserToChangeItsPasswordRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ForceUserToChangeItsPasswordRequest::ForceUserToChangeItsPasswordRequest()
    : Request(kType)
{ }

ForceUserToChangeItsPasswordRequest::ForceUserToChangeItsPasswordRequest(qint32 requestId,
                                                                         qint64 userId)
    : Request(kType, requestId)
    , m_userId(userId)
{ }

QUORIX_MESSAGE(ForceUserToChangeItsPasswordRequest)

} // namespace client_server_protocol
