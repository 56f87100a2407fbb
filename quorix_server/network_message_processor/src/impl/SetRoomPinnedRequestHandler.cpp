#include "impl/SetRoomPinnedRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "impl/RoomRequestSteps.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetRoomPinnedRequest;
using client_server_protocol::SetRoomPinnedResponse;

namespace network_message_processor_impl {

SetRoomPinnedRequestHandler::SetRoomPinnedRequestHandler(const SetRoomPinnedRequest &request)
    : m_request(request)
{ }

SetRoomPinnedRequestHandler::~SetRoomPinnedRequestHandler() = default;

Response *SetRoomPinnedRequestHandler::handle()
{
    const QString errorText
        = setMembershipFlag(server()->engine(), userId(), m_request.roomId(),
                            &UserToRoomRelationProperties::setIsPinned, m_request.isRoomPinned());
    return new SetRoomPinnedResponse(
        m_request.requestId(), errorText.isEmpty() ? ResponseError() : ResponseError(errorText));
}

} // namespace network_message_processor_impl
