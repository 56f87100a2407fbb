#include "PingScoresRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PingScoresRequest::PingScoresRequest()
    : Request(kType)
{ }

PingScoresRequest::PingScoresRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(PingScoresRequest)

} // namespace client_server_protocol
