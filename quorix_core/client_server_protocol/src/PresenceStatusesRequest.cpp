#include "PresenceStatusesRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PresenceStatusesRequest::PresenceStatusesRequest()
    : Request(kType)
{ }

PresenceStatusesRequest::PresenceStatusesRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(PresenceStatusesRequest)

} // namespace client_server_protocol
