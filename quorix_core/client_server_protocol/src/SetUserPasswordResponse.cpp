#include "SetUserPasswordResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserPasswordResponse::SetUserPasswordResponse()
    : Response(kType)
{ }

SetUserPasswordResponse::SetUserPasswordResponse(qint32 requestId, const ResponseError &error,
                                                 qint64 userId)
    : Response(kType, requestId, error)
    , m_userId(userId)
{ }

QUORIX_MESSAGE(SetUserPasswordResponse)

} // namespace client_server_protocol
