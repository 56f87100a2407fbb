#include "SetPersonalGlobalPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetPersonalGlobalPermissionsRequest::SetPersonalGlobalPermissionsRequest()
    : Request(kType)
{ }

SetPersonalGlobalPermissionsRequest::SetPersonalGlobalPermissionsRequest(
    qint32 requestId, qint64 userId, const GlobalPermissions &personalGlobalPermissions)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_personalGlobalPermissions(personalGlobalPermissions)
{ }

QUORIX_MESSAGE(SetPersonalGlobalPermissionsRequest)

SetPersonalGlobalPermissionsResponse::SetPersonalGlobalPermissionsResponse()
    : Response(kType)
{ }

SetPersonalGlobalPermissionsResponse::SetPersonalGlobalPermissionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetPersonalGlobalPermissionsResponse)

} // namespace client_server_protocol
