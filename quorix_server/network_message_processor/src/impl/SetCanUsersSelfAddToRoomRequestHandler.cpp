#include "impl/SetCanUsersSelfAddToRoomRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "impl/RoomRequestSteps.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetCanUsersSelfAddToRoomRequest;
using client_server_protocol::SetCanUsersSelfAddToRoomResponse;

namespace network_message_processor_impl {

SetCanUsersSelfAddToRoomRequestHandler::SetCanUsersSelfAddToRoomRequestHandler(
    const SetCanUsersSelfAddToRoomRequest &request)
    : m_request(request)
{ }

SetCanUsersSelfAddToRoomRequestHandler::~SetCanUsersSelfAddToRoomRequestHandler() = default;

Response *SetCanUsersSelfAddToRoomRequestHandler::handle()
{
    const QString errorText = setRoomFlag(
        server()->engine(), m_request.roomId(), &RoomProperties::canUserSelfAddToThisRoom,
        &RoomProperties::setCanUserSelfAddToThisRoom, m_request.canUsersSelfAddToRoom());
    return new SetCanUsersSelfAddToRoomResponse(
        m_request.requestId(), errorText.isEmpty() ? ResponseError() : ResponseError(errorText));
}

} // namespace network_message_processor_impl
