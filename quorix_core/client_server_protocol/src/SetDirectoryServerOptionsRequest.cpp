#include "SetDirectoryServerOptionsRequest.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

SetDirectoryServerOptionsRequest::SetDirectoryServerOptionsRequest()
    : Request(kType)
{ }

SetDirectoryServerOptionsRequest::SetDirectoryServerOptionsRequest(
    qint32 requestId, const DirectoryServerOptions &directoryServerOptions,
    bool changeAdminPassword)
    : Request(kType, requestId)
    , m_directoryServerOptions(directoryServerOptions)
    , m_changeAdminPassword(changeAdminPassword)
{ }

QUORIX_MESSAGE_FROM_ARGS(SetDirectoryServerOptionsRequest)
QUORIX_MESSAGE_TO_ARGS(SetDirectoryServerOptionsRequest)

// The record prints its own text, which shows its secrets by size only; the
// field table keeps its item out of the "Wrong args:" text.
QString SetDirectoryServerOptionsRequest::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::SetDirectoryServerOptionsRequest::toString")));
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("m_directoryServerOptions.toString()"),
                m_directoryServerOptions.toString());
    builder.add(QStringLiteral("m_changeAdminPassword"), m_changeAdminPassword);
    return builder.toString();
}

SetDirectoryServerOptionsResponse::SetDirectoryServerOptionsResponse()
    : Response(kType)
{ }

SetDirectoryServerOptionsResponse::SetDirectoryServerOptionsResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetDirectoryServerOptionsResponse)

} // namespace client_server_protocol
