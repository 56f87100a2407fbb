#include "SmtpServerOptionsResponse.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

SmtpServerOptionsResponse::SmtpServerOptionsResponse()
    : Response(kType)
{ }

SmtpServerOptionsResponse::SmtpServerOptionsResponse(qint32 requestId, const ResponseError &error,
                                                     const SmtpServerOptions &smtpServerOptions)
    : Response(kType, requestId, error)
    , m_smtpServerOptions(smtpServerOptions)
{ }

QUORIX_MESSAGE_FROM_ARGS(SmtpServerOptionsResponse)
QUORIX_MESSAGE_TO_ARGS(SmtpServerOptionsResponse)

// The record prints its own text, which shows its secrets by size only; the
// field table keeps its item out of the "Wrong args:" text.
QString SmtpServerOptionsResponse::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::SmtpServerOptionsResponse::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("error().toString()"), error().toString());
    builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
