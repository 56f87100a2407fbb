#include "TransmitSvcVideoFrameRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TransmitSvcVideoFrameRequest::TransmitSvcVideoFrameRequest()
    : Request(kType)
{ }

TransmitSvcVideoFrameRequest::TransmitSvcVideoFrameRequest(qint32 requestId,
                                                           const SvcVideoFrame &svcVideoFrame)
    : Request(kType, requestId)
    , m_svcVideoFrame(svcVideoFrame)
{ }

QUORIX_MESSAGE(TransmitSvcVideoFrameRequest)

} // namespace client_server_protocol
