#include "SetIssueStatusRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetIssueStatusRequest::SetIssueStatusRequest()
    : Request(kType)
{ }

SetIssueStatusRequest::SetIssueStatusRequest(qint32 requestId, qint64 textMessageId,
                                             const IssueStatus &issueStatus)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_issueStatus(issueStatus)
{ }

QUORIX_MESSAGE(SetIssueStatusRequest)

SetIssueStatusResponse::SetIssueStatusResponse()
    : Response(kType)
{ }

SetIssueStatusResponse::SetIssueStatusResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetIssueStatusResponse)

} // namespace client_server_protocol
