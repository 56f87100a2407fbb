#include "impl/SetBasicPrivateRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetBasicPrivateRoomPermissionsRequest;
using client_server_protocol::SetBasicPrivateRoomPermissionsResponse;

namespace network_message_processor_impl {

SetBasicPrivateRoomPermissionsRequestHandler::SetBasicPrivateRoomPermissionsRequestHandler(
    const SetBasicPrivateRoomPermissionsRequest &request)
    : m_request(request)
{ }

SetBasicPrivateRoomPermissionsRequestHandler::~SetBasicPrivateRoomPermissionsRequestHandler()
    = default;

Response *SetBasicPrivateRoomPermissionsRequestHandler::handle()
{
    server()->engine()->serverPropertyEngine()->setBasicPrivateRoomPermissions(
        m_request.basicPrivateRoomPermissions());
    return new SetBasicPrivateRoomPermissionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
