#include "ForceUserToChangeItsPasswordResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ForceUserToChangeItsPasswordResponse::ForceUserToChangeItsPasswordResponse()
    : Response(kType)
{ }

ForceUserToChangeItsPasswordResponse::ForceUserToChangeItsPasswordResponse(
    qint32 requestId, const ResponseError &error, qint64 userId,
    const QString &newTemporaryPassword)
    : Response(kType, requestId, error)
    , m_userId(userId)
    , m_newTemporaryPassword(newTemporaryPassword)
{ }

QUORIX_MESSAGE(ForceUserToChangeItsPasswordResponse)

} // namespace client_server_protocol
