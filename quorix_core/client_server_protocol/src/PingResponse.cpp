#include "PingResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PingResponse::PingResponse()
    : Response(kType)
{ }

PingResponse::PingResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

PingResponse::PingResponse(qint32 requestId, qint64 clientTimestampUtcInMillis,
                           qint64 serverTimestampUtcInMillis)
    : Response(kType, requestId, ResponseError())
    , m_clientTimestampUtcInMillis(clientTimestampUtcInMillis)
    , m_serverTimestampUtcInMillis(serverTimestampUtcInMillis)
{ }

QUORIX_MESSAGE(PingResponse)

} // namespace client_server_protocol
