#include "impl/DirectoryServerOptionsRequestHandler.h"

#include "DirectoryServerOptionsResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"

using client_server_protocol::DirectoryServerOptionsRequest;
using client_server_protocol::DirectoryServerOptionsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

DirectoryServerOptionsRequestHandler::DirectoryServerOptionsRequestHandler(
    const DirectoryServerOptionsRequest &request)
    : m_request(request)
{ }

DirectoryServerOptionsRequestHandler::~DirectoryServerOptionsRequestHandler() = default;

Response *DirectoryServerOptionsRequestHandler::handle()
{
    const DirectoryServerOptions stored
        = server()->engine()->serverPropertyEngine()->directoryServerOptions();
    return new DirectoryServerOptionsResponse(m_request.requestId(), ResponseError(),
                                              ServerOptionSecrets::withoutSecrets(stored));
}

} // namespace network_message_processor_impl
