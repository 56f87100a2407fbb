#include "BasicGlobalPermissionsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicGlobalPermissionsResponse::BasicGlobalPermissionsResponse()
    : Response(kType)
{ }

BasicGlobalPermissionsResponse::BasicGlobalPermissionsResponse(
    qint32 requestId, const GlobalPermissions &basicGlobalPermissions)
    : Response(kType, requestId, ResponseError())
    , m_basicGlobalPermissions(basicGlobalPermissions)
{ }

QUORIX_MESSAGE(BasicGlobalPermissionsResponse)

} // namespace client_server_protocol
