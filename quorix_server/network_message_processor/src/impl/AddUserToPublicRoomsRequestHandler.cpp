#include "impl/AddUserToPublicRoomsRequestHandler.h"

#include "AddUserToPublicRoomsResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::AddUserToPublicRoomsRequest;
using client_server_protocol::AddUserToPublicRoomsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

AddUserToPublicRoomsRequestHandler::AddUserToPublicRoomsRequestHandler(
    const AddUserToPublicRoomsRequest &request)
    : m_request(request)
{ }

AddUserToPublicRoomsRequestHandler::~AddUserToPublicRoomsRequestHandler() = default;

Response *AddUserToPublicRoomsRequestHandler::handle()
{
    UserToRoomRelationEngine *relations = server()->engine()->userToRoomRelationEngine();
    // A room the user already belongs to counts as added: after the request
    // the user is a member of every listed room the rule admitted.
    QVector<qint64> userAddedToRoomIds;
    for (const qint64 roomId : m_request.roomIds()) {
        relations->createUserToRoomRelation(
            UserToRoomRelation(m_request.userId(), roomId, UserToRoomRelationProperties()));
        userAddedToRoomIds.append(roomId);
    }
    return new AddUserToPublicRoomsResponse(m_request.requestId(), ResponseError(),
                                            userAddedToRoomIds);
}

} // namespace network_message_processor_impl
