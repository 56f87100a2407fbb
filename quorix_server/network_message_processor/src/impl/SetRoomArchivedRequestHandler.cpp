#include "impl/SetRoomArchivedRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "impl/RoomRequestSteps.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetRoomArchivedRequest;
using client_server_protocol::SetRoomArchivedResponse;

namespace network_message_processor_impl {

SetRoomArchivedRequestHandler::SetRoomArchivedRequestHandler(const SetRoomArchivedRequest &request)
    : m_request(request)
{ }

SetRoomArchivedRequestHandler::~SetRoomArchivedRequestHandler() = default;

Response *SetRoomArchivedRequestHandler::handle()
{
    const QString errorText = setMembershipFlag(server()->engine(), userId(), m_request.roomId(),
                                                &UserToRoomRelationProperties::setIsArchived,
                                                m_request.isRoomArchived());
    return new SetRoomArchivedResponse(
        m_request.requestId(), errorText.isEmpty() ? ResponseError() : ResponseError(errorText));
}

} // namespace network_message_processor_impl
