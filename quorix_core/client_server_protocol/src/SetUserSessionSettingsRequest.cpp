#include "SetUserSessionSettingsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserSessionSettingsRequest::SetUserSessionSettingsRequest()
    : Request(kType)
{ }

SetUserSessionSettingsRequest::SetUserSessionSettingsRequest(
    qint32 requestId, const UserSessionSettings &userSessionSettings)
    : Request(kType, requestId)
    , m_userSessionSettings(userSessionSettings)
{ }

QUORIX_MESSAGE(SetUserSessionSettingsRequest)

SetUserSessionSettingsResponse::SetUserSessionSettingsResponse()
    : Response(kType)
{ }

SetUserSessionSettingsResponse::SetUserSessionSettingsResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetUserSessionSettingsResponse)

} // namespace client_server_protocol
