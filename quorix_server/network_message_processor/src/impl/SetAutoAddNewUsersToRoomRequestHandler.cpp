#include "impl/SetAutoAddNewUsersToRoomRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "impl/RoomRequestSteps.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetAutoAddNewUsersToRoomRequest;
using client_server_protocol::SetAutoAddNewUsersToRoomResponse;

namespace network_message_processor_impl {

SetAutoAddNewUsersToRoomRequestHandler::SetAutoAddNewUsersToRoomRequestHandler(
    const SetAutoAddNewUsersToRoomRequest &request)
    : m_request(request)
{ }

SetAutoAddNewUsersToRoomRequestHandler::~SetAutoAddNewUsersToRoomRequestHandler() = default;

Response *SetAutoAddNewUsersToRoomRequestHandler::handle()
{
    const QString errorText = setRoomFlag(
        server()->engine(), m_request.roomId(), &RoomProperties::autoAddNewUsersToThisRoom,
        &RoomProperties::setAutoAddNewUsersToThisRoom, m_request.autoAddNewUsersToRoom());
    return new SetAutoAddNewUsersToRoomResponse(
        m_request.requestId(), errorText.isEmpty() ? ResponseError() : ResponseError(errorText));
}

} // namespace network_message_processor_impl
