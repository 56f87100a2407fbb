#include "PushNotificationOptionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PushNotificationOptionsRequest::PushNotificationOptionsRequest()
    : Request(kType)
{ }

PushNotificationOptionsRequest::PushNotificationOptionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(PushNotificationOptionsRequest)

} // namespace client_server_protocol
