/*
 * Answers with the basic permissions for private rooms, which come from the server property engine
 * like the global ones.
 */
#include "impl/BasicPrivateRoomPermissionsRequestHandler.h"

#include "BasicPrivateRoomPermissionsResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::BasicPrivateRoomPermissionsRequest;
using client_server_protocol::BasicPrivateRoomPermissionsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

BasicPrivateRoomPermissionsRequestHandler::BasicPrivateRoomPermissionsRequestHandler(
    const BasicPrivateRoomPermissionsRequest &request)
    : m_request(request)
{ }

BasicPrivateRoomPermissionsRequestHandler::~BasicPrivateRoomPermissionsRequestHandler() = default;

Response *BasicPrivateRoomPermissionsRequestHandler::handle()
{
    // No room id is passed, so this is one server-wide set and not the permissions of a particular
    // room. It is fetched at the time of the call and not kept in the handler.
    return new BasicPrivateRoomPermissionsResponse(
        m_request.requestId(),
        server()->engine()->serverPropertyEngine()->basicPrivateRoomPermissions());
}

} // namespace network_message_processor_impl
