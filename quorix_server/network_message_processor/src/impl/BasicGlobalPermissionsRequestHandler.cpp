/*
 * Answers with the basic global permissions held by the server property engine, read anew for each
 * request.
 */
#include "impl/BasicGlobalPermissionsRequestHandler.h"

#include "BasicGlobalPermissionsResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::BasicGlobalPermissionsRequest;
using client_server_protocol::BasicGlobalPermissionsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

BasicGlobalPermissionsRequestHandler::BasicGlobalPermissionsRequestHandler(
    const BasicGlobalPermissionsRequest &request)
    : m_request(request)
{ }

BasicGlobalPermissionsRequestHandler::~BasicGlobalPermissionsRequestHandler() = default;

Response *BasicGlobalPermissionsRequestHandler::handle()
{
    // Neither the user id nor anything from the request reaches the engine, so the answer does not
    // depend on who asks; the request only supplies the id for matching the response.
    return new BasicGlobalPermissionsResponse(
        m_request.requestId(),
        server()->engine()->serverPropertyEngine()->basicGlobalPermissions());
}

} // namespace network_message_processor_impl
