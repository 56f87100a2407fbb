#include "PingTimesRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PingTimesRequest::PingTimesRequest()
    : Request(kType)
{ }

PingTimesRequest::PingTimesRequest(qint32 requestId, qint32 maxPingTimesCount)
    : Request(kType, requestId)
    , m_maxPingTimesCount(maxPingTimesCount)
{ }

QUORIX_MESSAGE(PingTimesRequest)

} // namespace client_server_protocol
