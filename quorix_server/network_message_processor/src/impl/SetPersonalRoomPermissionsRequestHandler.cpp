#include "impl/SetPersonalRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPersonalRoomPermissionsRequest;
using client_server_protocol::SetPersonalRoomPermissionsResponse;

namespace network_message_processor_impl {

SetPersonalRoomPermissionsRequestHandler::SetPersonalRoomPermissionsRequestHandler(
    const SetPersonalRoomPermissionsRequest &request)
    : m_request(request)
{ }

SetPersonalRoomPermissionsRequestHandler::~SetPersonalRoomPermissionsRequestHandler() = default;

Response *SetPersonalRoomPermissionsRequestHandler::handle()
{
    UserToRoomRelationEngine *relations = server()->engine()->userToRoomRelationEngine();
    const qint64 targetUserId = m_request.userId();
    const qint64 roomId = m_request.roomId();
    const UserToRoomRelation relation
        = relations->findUserToRoomRelationByUserIdAndRoomId(targetUserId, roomId);
    if (relation.isNull()) {
        return new SetPersonalRoomPermissionsResponse(
            m_request.requestId(),
            ResponseError(userToRoomRelationNotFoundText(targetUserId, roomId)));
    }
    // The record is replaced whole: what the client leaves inherited falls
    // back to the room's and the server's layers.
    UserToRoomRelationProperties properties = relation.properties();
    properties.setPersonalRoomPermissions(m_request.personalRoomPermissions());
    relations->updateUserToRoomRelation(UserToRoomRelation(targetUserId, roomId, properties));
    return new SetPersonalRoomPermissionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
