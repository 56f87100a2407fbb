#include "SmtpServerOptionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SmtpServerOptionsRequest::SmtpServerOptionsRequest()
    : Request(kType)
{ }

SmtpServerOptionsRequest::SmtpServerOptionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(SmtpServerOptionsRequest)

} // namespace client_server_protocol
