#include "TransmitSvcVideoFrameResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TransmitSvcVideoFrameResponse::TransmitSvcVideoFrameResponse()
    : Response(kType)
{ }

TransmitSvcVideoFrameResponse::TransmitSvcVideoFrameResponse(qint32 requestId,
                                                             qint64 serverUtcTimestampInMillis)
    : Response(kType, requestId, ResponseError())
    , m_serverUtcTimestampInMillis(serverUtcTimestampInMillis)
{ }

QUORIX_MESSAGE(TransmitSvcVideoFrameResponse)

} // namespace client_server_protocol
