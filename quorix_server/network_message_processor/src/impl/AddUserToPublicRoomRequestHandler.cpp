#include "impl/AddUserToPublicRoomRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::AddUserToPublicRoomRequest;
using client_server_protocol::AddUserToPublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

AddUserToPublicRoomRequestHandler::AddUserToPublicRoomRequestHandler(
    const AddUserToPublicRoomRequest &request)
    : m_request(request)
{ }

AddUserToPublicRoomRequestHandler::~AddUserToPublicRoomRequestHandler() = default;

Response *AddUserToPublicRoomRequestHandler::handle()
{
    // A member already there stays as he is; the engine logs the attempt and
    // the answer is the same, since the user is a member either way.
    server()->engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(m_request.userId(), m_request.roomId(), UserToRoomRelationProperties()));
    return new AddUserToPublicRoomResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
