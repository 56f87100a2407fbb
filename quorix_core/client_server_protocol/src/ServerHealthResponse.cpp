#include "ServerHealthResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ServerHealthResponse::ServerHealthResponse()
    : Response(kType)
{ }

ServerHealthResponse::ServerHealthResponse(
    qint32 requestId, const QuorixServerHealth &quorixServerHealth,
    const QString &quorixServerVersion, qint16 quorixServerMinProtocolVersion,
    qint16 quorixServerMaxProtocolVersion, qint64 quorixServerUptimeInMillis,
    qint32 numberOfTcpConnections, qint32 numberOfUserSessions)
    : Response(kType, requestId, ResponseError())
    , m_quorixServerHealth(quorixServerHealth)
    , m_quorixServerVersion(quorixServerVersion)
    , m_quorixServerMinProtocolVersion(quorixServerMinProtocolVersion)
    , m_quorixServerMaxProtocolVersion(quorixServerMaxProtocolVersion)
    , m_quorixServerUptimeInMillis(quorixServerUptimeInMillis)
    , m_numberOfTcpConnections(numberOfTcpConnections)
    , m_numberOfUserSessions(numberOfUserSessions)
{ }

QUORIX_MESSAGE_TO_ARGS(ServerHealthResponse)
QUORIX_MESSAGE_TO_STRING(ServerHealthResponse)

ServerHealthResponse ServerHealthResponse::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<ServerHealthResponse>;
    ServerHealthResponse response;
    if (!Codec::read(args, &response)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return ServerHealthResponse();
    }
    if (response.m_quorixServerHealth.isNull()) {
        qCritical() << "Cannot create RuzeZozivuZavove from QByteArray";
        return ServerHealthResponse();
    }
    return response;
}

} // namespace client_server_protocol
