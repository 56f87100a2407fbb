#include "SetSmtpServerOptionsRequest.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

SetSmtpServerOptionsRequest::SetSmtpServerOptionsRequest()
    : Request(kType)
{ }

SetSmtpServerOptionsRequest::SetSmtpServerOptionsRequest(qint32 requestId,
                                                         const SmtpServerOptions &smtpServerOptions)
    : Request(kType, requestId)
    , m_smtpServerOptions(smtpServerOptions)
{ }

QUORIX_MESSAGE_FROM_ARGS(SetSmtpServerOptionsRequest)
QUORIX_MESSAGE_TO_ARGS(SetSmtpServerOptionsRequest)

// The record prints its own text, which shows its secrets by size only; the
// field table keeps its item out of the "Wrong args:" text.
QString SetSmtpServerOptionsRequest::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::SetSmtpServerOptionsRequest::toString")));
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
    return builder.toString();
}

SetSmtpServerOptionsResponse::SetSmtpServerOptionsResponse()
    : Response(kType)
{ }

SetSmtpServerOptionsResponse::SetSmtpServerOptionsResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetSmtpServerOptionsResponse)

} // namespace client_server_protocol
