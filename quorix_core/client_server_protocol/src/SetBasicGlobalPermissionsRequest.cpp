#include "SetBasicGlobalPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetBasicGlobalPermissionsRequest::SetBasicGlobalPermissionsRequest()
    : Request(kType)
{ }

SetBasicGlobalPermissionsRequest::SetBasicGlobalPermissionsRequest(
    qint32 requestId, const GlobalPermissions &basicGlobalPermissions)
    : Request(kType, requestId)
    , m_basicGlobalPermissions(basicGlobalPermissions)
{ }

QUORIX_MESSAGE(SetBasicGlobalPermissionsRequest)

SetBasicGlobalPermissionsResponse::SetBasicGlobalPermissionsResponse()
    : Response(kType)
{ }

SetBasicGlobalPermissionsResponse::SetBasicGlobalPermissionsResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetBasicGlobalPermissionsResponse)

} // namespace client_server_protocol
