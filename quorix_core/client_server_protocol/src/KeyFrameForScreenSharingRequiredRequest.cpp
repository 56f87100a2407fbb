#include "KeyFrameForScreenSharingRequiredRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

KeyFrameForScreenSharingRequiredRequest::KeyFrameForScreenSharingRequiredRequest()
    : Request(kType)
{ }

KeyFrameForScreenSharingRequiredRequest::KeyFrameForScreenSharingRequiredRequest(
    qint32 requestId, qint64 roomId, qint64 screenPublisherUserId)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_screenPublisherUserId(screenPublisherUserId)
{ }

QUORIX_MESSAGE(KeyFrameForScreenSharingRequiredRequest)

KeyFrameForScreenSharingRequiredResponse::KeyFrameForScreenSharingRequiredResponse()
    : Response(kType)
{ }

KeyFrameForScreenSharingRequiredResponse::KeyFrameForScreenSharingRequiredResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(KeyFrameForScreenSharingRequiredResponse)

} // namespace client_server_protocol
