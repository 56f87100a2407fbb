#include "StartCallRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

StartCallRequest::StartCallRequest()
    : Request(kType)
{ }

StartCallRequest::StartCallRequest(qint32 requestId, const QByteArray &callId, qint64 roomId,
                                   qint64 calleeUserId)
    : Request(kType, requestId)
    , m_callId(callId)
    , m_roomId(roomId)
    , m_calleeUserId(calleeUserId)
{ }

QUORIX_MESSAGE(StartCallRequest)

StartCallResponse::StartCallResponse()
    : Response(kType)
{ }

StartCallResponse::StartCallResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(StartCallResponse)

} // namespace client_server_protocol
