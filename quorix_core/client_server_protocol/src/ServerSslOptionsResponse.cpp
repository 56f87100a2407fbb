#include "ServerSslOptionsResponse.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

ServerSslOptionsResponse::ServerSslOptionsResponse()
    : Response(kType)
{ }

ServerSslOptionsResponse::ServerSslOptionsResponse(qint32 requestId, const ResponseError &error,
                                                   const ServerSslOptions &serverSslOptions)
    : Response(kType, requestId, error)
    , m_serverSslOptions(serverSslOptions)
{ }

QUORIX_MESSAGE_FROM_ARGS(ServerSslOptionsResponse)
QUORIX_MESSAGE_TO_ARGS(ServerSslOptionsResponse)

// The record prints its own text, which shows its secrets by size only; the
// field table keeps its item out of the "Wrong args:" text.
QString ServerSslOptionsResponse::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::ServerSslOptionsResponse::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("error().toString()"), error().toString());
    builder.add(QStringLiteral("m_serverSslOptions.toString()"), m_serverSslOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
