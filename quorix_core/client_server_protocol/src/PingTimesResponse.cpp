#include "PingTimesResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PingTimesResponse::PingTimesResponse()
    : Response(kType)
{ }

PingTimesResponse::PingTimesResponse(qint32 requestId, const PingTimes &pingTimes)
    : Response(kType, requestId, ResponseError())
    , m_pingTimes(pingTimes)
{ }

QUORIX_MESSAGE(PingTimesResponse)

} // namespace client_server_protocol
