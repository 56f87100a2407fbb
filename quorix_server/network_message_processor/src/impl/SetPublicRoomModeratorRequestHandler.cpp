#include "impl/SetPublicRoomModeratorRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "impl/RoomRequestSteps.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPublicRoomModeratorRequest;
using client_server_protocol::SetPublicRoomModeratorResponse;

namespace network_message_processor_impl {

SetPublicRoomModeratorRequestHandler::SetPublicRoomModeratorRequestHandler(
    const SetPublicRoomModeratorRequest &request)
    : m_request(request)
{ }

SetPublicRoomModeratorRequestHandler::~SetPublicRoomModeratorRequestHandler() = default;

Response *SetPublicRoomModeratorRequestHandler::handle()
{
    const QString errorText
        = setMembershipFlag(server()->engine(), m_request.targetUserId(), m_request.roomId(),
                            &UserToRoomRelationProperties::setIsModerator, m_request.isModerator());
    return new SetPublicRoomModeratorResponse(
        m_request.requestId(), errorText.isEmpty() ? ResponseError() : ResponseError(errorText));
}

} // namespace network_message_processor_impl
