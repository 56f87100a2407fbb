#include "impl/SetCanUsersSelfRemoveFromRoomRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "impl/RoomRequestSteps.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest;
using client_server_protocol::SetCanUsersSelfRemoveFromRoomResponse;

namespace network_message_processor_impl {

SetCanUsersSelfRemoveFromRoomRequestHandler::SetCanUsersSelfRemoveFromRoomRequestHandler(
    const SetCanUsersSelfRemoveFromRoomRequest &request)
    : m_request(request)
{ }

SetCanUsersSelfRemoveFromRoomRequestHandler::~SetCanUsersSelfRemoveFromRoomRequestHandler()
    = default;

Response *SetCanUsersSelfRemoveFromRoomRequestHandler::handle()
{
    const QString errorText = setRoomFlag(
        server()->engine(), m_request.roomId(), &RoomProperties::canUserSelfRemoveFromThisRoom,
        &RoomProperties::setCanUserSelfRemoveFromThisRoom, m_request.canUsersSelfRemoveFromRoom());
    return new SetCanUsersSelfRemoveFromRoomResponse(
        m_request.requestId(), errorText.isEmpty() ? ResponseError() : ResponseError(errorText));
}

} // namespace network_message_processor_impl
