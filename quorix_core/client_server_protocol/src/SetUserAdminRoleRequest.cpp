#include "SetUserAdminRoleRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserAdminRoleRequest::SetUserAdminRoleRequest()
    : Request(kType)
{ }

SetUserAdminRoleRequest::SetUserAdminRoleRequest(qint32 requestId, qint64 userId, bool isAdmin)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_isAdmin(isAdmin)
{ }

QUORIX_MESSAGE(SetUserAdminRoleRequest)

SetUserAdminRoleResponse::SetUserAdminRoleResponse()
    : Response(kType)
{ }

SetUserAdminRoleResponse::SetUserAdminRoleResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetUserAdminRoleResponse)

} // namespace client_server_protocol
