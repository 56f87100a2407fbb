#include "SetIssueTypeRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetIssueTypeRequest::SetIssueTypeRequest()
    : Request(kType)
{ }

SetIssueTypeRequest::SetIssueTypeRequest(qint32 requestId, qint64 textMessageId,
                                         const IssueType &issueType)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_issueType(issueType)
{ }

QUORIX_MESSAGE(SetIssueTypeRequest)

SetIssueTypeResponse::SetIssueTypeResponse()
    : Response(kType)
{ }

SetIssueTypeResponse::SetIssueTypeResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetIssueTypeResponse)

} // namespace client_server_protocol
