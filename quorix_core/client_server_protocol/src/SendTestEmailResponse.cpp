#include "SendTestEmailResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SendTestEmailResponse::SendTestEmailResponse()
    : Response(kType)
{ }

SendTestEmailResponse::SendTestEmailResponse(qint32 requestId, const QString &errorText)
    : Response(kType, requestId, ResponseError())
    , m_errorText(errorText)
{ }

QUORIX_MESSAGE(SendTestEmailResponse)

} // namespace client_server_protocol
