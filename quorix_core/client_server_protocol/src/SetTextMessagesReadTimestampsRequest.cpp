#include "SetTextMessagesReadTimestampsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetTextMessagesReadTimestampsRequest::SetTextMessagesReadTimestampsRequest()
    : Request(kType)
{ }

SetTextMessagesReadTimestampsRequest::SetTextMessagesReadTimestampsRequest(
    qint32 requestId, const QVector<qint64> &textMessageIds, const QVector<qint64> &readTimestamps)
    : Request(kType, requestId)
    , m_textMessageIds(textMessageIds)
    , m_readTimestamps(readTimestamps)
{ }

QUORIX_MESSAGE_TO_ARGS(SetTextMessagesReadTimestampsRequest)
QUORIX_MESSAGE_TO_STRING(SetTextMessagesReadTimestampsRequest)

// Read times, when given, are one per message.
SetTextMessagesReadTimestampsRequest
SetTextMessagesReadTimestampsRequest::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<SetTextMessagesReadTimestampsRequest>;
    SetTextMessagesReadTimestampsRequest request;
    if (!Codec::read(args, &request)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return SetTextMessagesReadTimestampsRequest();
    }
    if (!request.m_readTimestamps.isEmpty()
        && request.m_readTimestamps.size() != request.m_textMessageIds.size()) {
        qCritical() << "Wrong readTimestamps size";
        return SetTextMessagesReadTimestampsRequest();
    }
    return request;
}

SetTextMessagesReadTimestampsResponse::SetTextMessagesReadTimestampsResponse()
    : Response(kType)
{ }

SetTextMessagesReadTimestampsResponse::SetTextMessagesReadTimestampsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetTextMessagesReadTimestampsResponse)

} // namespace client_server_protocol
