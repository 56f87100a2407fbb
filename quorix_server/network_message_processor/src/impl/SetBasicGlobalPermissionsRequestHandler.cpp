#include "impl/SetBasicGlobalPermissionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetBasicGlobalPermissionsRequest;
using client_server_protocol::SetBasicGlobalPermissionsResponse;

namespace network_message_processor_impl {

SetBasicGlobalPermissionsRequestHandler::SetBasicGlobalPermissionsRequestHandler(
    const SetBasicGlobalPermissionsRequest &request)
    : m_request(request)
{ }

SetBasicGlobalPermissionsRequestHandler::~SetBasicGlobalPermissionsRequestHandler() = default;

Response *SetBasicGlobalPermissionsRequestHandler::handle()
{
    server()->engine()->serverPropertyEngine()->setBasicGlobalPermissions(
        m_request.basicGlobalPermissions());
    return new SetBasicGlobalPermissionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
