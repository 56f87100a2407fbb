#include "DirectoryServerOptionsResponse.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

DirectoryServerOptionsResponse::DirectoryServerOptionsResponse()
    : Response(kType)
{ }

DirectoryServerOptionsResponse::DirectoryServerOptionsResponse(
    qint32 requestId, const ResponseError &error,
    const DirectoryServerOptions &directoryServerOptions)
    : Response(kType, requestId, error)
    , m_directoryServerOptions(directoryServerOptions)
{ }

QUORIX_MESSAGE_FROM_ARGS(DirectoryServerOptionsResponse)
QUORIX_MESSAGE_TO_ARGS(DirectoryServerOptionsResponse)

// The record prints its own text, which shows its secrets by size only; the
// field table keeps its item out of the "Wrong args:" text.
QString DirectoryServerOptionsResponse::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::DirectoryServerOptionsResponse::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("error().toString()"), error().toString());
    builder.add(QStringLiteral("m_directoryServerOptions.toString()"),
                m_directoryServerOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
