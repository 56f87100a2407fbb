#include "PushNotificationOptionsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PushNotificationOptionsResponse::PushNotificationOptionsResponse()
    : Response(kType)
{ }

PushNotificationOptionsResponse::PushNotificationOptionsResponse(
    qint32 requestId, const ResponseError &error,
    const PushNotificationOptions &pushNotificationOptions)
    : Response(kType, requestId, error)
    , m_pushNotificationOptions(pushNotificationOptions)
{ }

QUORIX_MESSAGE(PushNotificationOptionsResponse)

} // namespace client_server_protocol
