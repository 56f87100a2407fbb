#include "impl/RemoveUserFromPublicRoomRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::RemoveUserFromPublicRoomRequest;
using client_server_protocol::RemoveUserFromPublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

RemoveUserFromPublicRoomRequestHandler::RemoveUserFromPublicRoomRequestHandler(
    const RemoveUserFromPublicRoomRequest &request)
    : m_request(request)
{ }

RemoveUserFromPublicRoomRequestHandler::~RemoveUserFromPublicRoomRequestHandler() = default;

Response *RemoveUserFromPublicRoomRequestHandler::handle()
{
    UserToRoomRelationEngine *relations = server()->engine()->userToRoomRelationEngine();
    if (relations->findUserToRoomRelationByUserIdAndRoomId(m_request.userId(), m_request.roomId())
            .isNull()) {
        return new RemoveUserFromPublicRoomResponse(
            m_request.requestId(), ResponseError(QStringLiteral("User already removed from room")));
    }
    relations->deleteUserToRoomRelationByUserIdAndRoomId(m_request.userId(), m_request.roomId());
    return new RemoveUserFromPublicRoomResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
