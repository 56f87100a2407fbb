#include "PingRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PingRequest::PingRequest()
    : Request(kType)
{ }

PingRequest::PingRequest(qint32 requestId, qint64 clientTimestampUtcInMillis,
                         qint16 previousRoundTripTimeInMillis)
    : Request(kType, requestId)
    , m_clientTimestampUtcInMillis(clientTimestampUtcInMillis)
    , m_previousRoundTripTimeInMillis(previousRoundTripTimeInMillis)
{ }

QUORIX_MESSAGE(PingRequest)

} // namespace client_server_protocol
