#include "SendTestEmailRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SendTestEmailRequest::SendTestEmailRequest()
    : Request(kType)
{ }

SendTestEmailRequest::SendTestEmailRequest(qint32 requestId, const QString &recipientEmailAddress)
    : Request(kType, requestId)
    , m_recipientEmailAddress(recipientEmailAddress)
{ }

QUORIX_MESSAGE(SendTestEmailRequest)

} // namespace client_server_protocol
