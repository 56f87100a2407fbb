#include "SetVoIPDeviceTokenRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetVoIPDeviceTokenRequest::SetVoIPDeviceTokenRequest()
    : Request(kType)
{ }

SetVoIPDeviceTokenRequest::SetVoIPDeviceTokenRequest(qint32 requestId,
                                                     const QString &voIPDeviceToken)
    : Request(kType, requestId)
    , m_voIPDeviceToken(voIPDeviceToken)
{ }

QUORIX_MESSAGE(SetVoIPDeviceTokenRequest)

SetVoIPDeviceTokenResponse::SetVoIPDeviceTokenResponse()
    : Response(kType)
{ }

SetVoIPDeviceTokenResponse::SetVoIPDeviceTokenResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetVoIPDeviceTokenResponse)

} // namespace client_server_protocol
