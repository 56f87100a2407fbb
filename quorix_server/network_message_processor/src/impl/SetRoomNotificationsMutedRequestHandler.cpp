#include "impl/SetRoomNotificationsMutedRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "impl/RoomRequestSteps.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetRoomNotificationsMutedRequest;
using client_server_protocol::SetRoomNotificationsMutedResponse;

namespace network_message_processor_impl {

SetRoomNotificationsMutedRequestHandler::SetRoomNotificationsMutedRequestHandler(
    const SetRoomNotificationsMutedRequest &request)
    : m_request(request)
{ }

SetRoomNotificationsMutedRequestHandler::~SetRoomNotificationsMutedRequestHandler() = default;

Response *SetRoomNotificationsMutedRequestHandler::handle()
{
    const QString errorText
        = setMembershipFlag(server()->engine(), userId(), m_request.roomId(),
                            &UserToRoomRelationProperties::setIsNotificationsMuted,
                            m_request.isRoomNotificationsMuted());
    return new SetRoomNotificationsMutedResponse(
        m_request.requestId(), errorText.isEmpty() ? ResponseError() : ResponseError(errorText));
}

} // namespace network_message_processor_impl
