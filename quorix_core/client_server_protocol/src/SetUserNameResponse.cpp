#include "SetUserNameResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserNameResponse::SetUserNameResponse()
    : Response(kType)
{ }

SetUserNameResponse::SetUserNameResponse(qint32 requestId, const ResponseError &error,
                                         qint64 userId)
    : Response(kType, requestId, error)
    , m_userId(userId)
{ }

QUORIX_MESSAGE(SetUserNameResponse)

} // namespace client_server_protocol
