#include "SetIssueAssigneesRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetIssueAssigneesRequest::SetIssueAssigneesRequest()
    : Request(kType)
{ }

SetIssueAssigneesRequest::SetIssueAssigneesRequest(qint32 requestId, qint64 textMessageId,
                                                   const QVector<qint64> &issueAssigneesUserIds)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_issueAssigneesUserIds(issueAssigneesUserIds)
{ }

QUORIX_MESSAGE(SetIssueAssigneesRequest)

SetIssueAssigneesResponse::SetIssueAssigneesResponse()
    : Response(kType)
{ }

SetIssueAssigneesResponse::SetIssueAssigneesResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetIssueAssigneesResponse)

} // namespace client_server_protocol
