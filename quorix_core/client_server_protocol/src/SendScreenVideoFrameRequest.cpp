/*
 * Builds the request that sends one screen frame to the server and the response to it.
 */
#include "SendScreenVideoFrameRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SendScreenVideoFrameRequest::SendScreenVideoFrameRequest()
    : Request(kType)
{ }

// The frame's bytes are shared with the caller's array and not copied. Neither its size nor its
// content is checked here, so an empty frame is stored like any other.
SendScreenVideoFrameRequest::SendScreenVideoFrameRequest(qint32 requestId, qint64 roomId,
                                                         const QByteArray &screenVideoFrameData)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_screenVideoFrameData(screenVideoFrameData)
{ }

QUORIX_MESSAGE(SendScreenVideoFrameRequest)

SendScreenVideoFrameResponse::SendScreenVideoFrameResponse()
    : Response(kType)
{ }

// The caller chooses the error; a default ResponseError reports that the frame was accepted.
SendScreenVideoFrameResponse::SendScreenVideoFrameResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SendScreenVideoFrameResponse)

} // namespace client_server_protocol
