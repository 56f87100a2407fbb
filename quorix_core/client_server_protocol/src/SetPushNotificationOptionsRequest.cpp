#include "SetPushNotificationOptionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetPushNotificationOptionsRequest::SetPushNotificationOptionsRequest()
    : Request(kType)
{ }

SetPushNotificationOptionsRequest::SetPushNotificationOptionsRequest(
    qint32 requestId, const PushNotificationOptions &pushNotificationOptions)
    : Request(kType, requestId)
    , m_pushNotificationOptions(pushNotificationOptions)
{ }

QUORIX_MESSAGE(SetPushNotificationOptionsRequest)

SetPushNotificationOptionsResponse::SetPushNotificationOptionsResponse()
    : Response(kType)
{ }

SetPushNotificationOptionsResponse::SetPushNotificationOptionsResponse(qint32 requestId,
                                                                       const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetPushNotificationOptionsResponse)

} // namespace client_server_protocol
