#include "impl/ServerHealthRequestHandler.h"

#include <QCoreApplication>
#include <QDateTime>

#include "QuorixServer.h"
#include "QuorixServerHealthProbe.h"
#include "ServerHealthResponse.h"
#include "TcpConnectionPool.h"
#include "UserSessionPool.h"
#include "impl/HandshakeRequestHandler.h"

using client_server_protocol::Response;
using client_server_protocol::ServerHealthRequest;
using client_server_protocol::ServerHealthResponse;

namespace network_message_processor_impl {

ServerHealthRequestHandler::ServerHealthRequestHandler(const ServerHealthRequest &request)
    : m_request(request)
{ }

ServerHealthRequestHandler::~ServerHealthRequestHandler() = default;

Response *ServerHealthRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    return new ServerHealthResponse(
        m_request.requestId(), quorixServer->healthProbe()->health(),
        QCoreApplication::applicationVersion(), HandshakeRequestHandler::kMinProtocolVersion,
        HandshakeRequestHandler::kMaxProtocolVersion,
        QDateTime::currentMSecsSinceEpoch() - quorixServer->startTimeUtcMillis(),
        quorixServer->tcpConnectionPool()->numberOfConnections(),
        quorixServer->userSessionPool()->numberOfUserSessions());
}

} // namespace network_message_processor_impl
