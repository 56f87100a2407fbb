#include "impl/ServerSslOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptionsResponse.h"
#include "impl/ServerOptionSecrets.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerSslOptionsRequest;
using client_server_protocol::ServerSslOptionsResponse;

namespace network_message_processor_impl {

ServerSslOptionsRequestHandler::ServerSslOptionsRequestHandler(
    const ServerSslOptionsRequest &request)
    : m_request(request)
{ }

ServerSslOptionsRequestHandler::~ServerSslOptionsRequestHandler() = default;

Response *ServerSslOptionsRequestHandler::handle()
{
    const ServerSslOptions stored = server()->engine()->serverPropertyEngine()->serverSslOptions();
    return new ServerSslOptionsResponse(m_request.requestId(), ResponseError(),
                                        ServerOptionSecrets::withoutSecrets(stored));
}

} // namespace network_message_processor_impl
