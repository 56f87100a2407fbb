#include "impl/SetBasicPublicRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetBasicPublicRoomPermissionsRequest;
using client_server_protocol::SetBasicPublicRoomPermissionsResponse;

namespace network_message_processor_impl {

SetBasicPublicRoomPermissionsRequestHandler::SetBasicPublicRoomPermissionsRequestHandler(
    const SetBasicPublicRoomPermissionsRequest &request)
    : m_request(request)
{ }

SetBasicPublicRoomPermissionsRequestHandler::~SetBasicPublicRoomPermissionsRequestHandler()
    = default;

Response *SetBasicPublicRoomPermissionsRequestHandler::handle()
{
    server()->engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(
        m_request.basicPublicRoomPermissions());
    return new SetBasicPublicRoomPermissionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
