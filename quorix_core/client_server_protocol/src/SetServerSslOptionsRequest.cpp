#include "SetServerSslOptionsRequest.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

SetServerSslOptionsRequest::SetServerSslOptionsRequest()
    : Request(kType)
{ }

SetServerSslOptionsRequest::SetServerSslOptionsRequest(qint32 requestId,
                                                       const ServerSslOptions &serverSslOptions,
                                                       bool changePrivateKeyPassword)
    : Request(kType, requestId)
    , m_serverSslOptions(serverSslOptions)
    , m_changePrivateKeyPassword(changePrivateKeyPassword)
{ }

QUORIX_MESSAGE_FROM_ARGS(SetServerSslOptionsRequest)
QUORIX_MESSAGE_TO_ARGS(SetServerSslOptionsRequest)

// The record prints its own text, which shows its secrets by size only; the
// field table keeps its item out of the "Wrong args:" text.
QString SetServerSslOptionsRequest::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::SetServerSslOptionsRequest::toString")));
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("m_serverSslOptions.toString()"), m_serverSslOptions.toString());
    builder.add(QStringLiteral("m_changePrivateKeyPassword"), m_changePrivateKeyPassword);
    return builder.toString();
}

SetServerSslOptionsResponse::SetServerSslOptionsResponse()
    : Response(kType)
{ }

SetServerSslOptionsResponse::SetServerSslOptionsResponse(qint32 requestId,
                                                         const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetServerSslOptionsResponse)

} // namespace client_server_protocol
