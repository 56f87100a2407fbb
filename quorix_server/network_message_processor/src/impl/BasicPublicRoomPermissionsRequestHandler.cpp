#include "impl/BasicPublicRoomPermissionsRequestHandler.h"

#include "BasicPublicRoomPermissionsResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::BasicPublicRoomPermissionsRequest;
using client_server_protocol::BasicPublicRoomPermissionsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

BasicPublicRoomPermissionsRequestHandler::BasicPublicRoomPermissionsRequestHandler(
    const BasicPublicRoomPermissionsRequest &request)
    : m_request(request)
{ }

BasicPublicRoomPermissionsRequestHandler::~BasicPublicRoomPermissionsRequestHandler() = default;

Response *BasicPublicRoomPermissionsRequestHandler::handle()
{
    return new BasicPublicRoomPermissionsResponse(
        m_request.requestId(),
        server()->engine()->serverPropertyEngine()->basicPublicRoomPermissions());
}

} // namespace network_message_processor_impl
