#include "impl/CreatePrivateRoomRequestHandler.h"

#include "CreatePrivateRoomResponse.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::CreatePrivateRoomRequest;
using client_server_protocol::CreatePrivateRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

CreatePrivateRoomRequestHandler::CreatePrivateRoomRequestHandler(
    const CreatePrivateRoomRequest &request)
    : m_request(request)
{ }

CreatePrivateRoomRequestHandler::~CreatePrivateRoomRequestHandler() = default;

Response *CreatePrivateRoomRequestHandler::handle()
{
    Engine *engine = server()->engine();
    RoomEngine *rooms = engine->roomEngine();
    const qint64 otherUserId = m_request.userId();
    const Room existing = rooms->findPrivateRoom(userId(), otherUserId);
    if (existing.isNull()) {
        rooms->createPrivateRoom(userId(), otherUserId);
        const Room created = rooms->findPrivateRoom(userId(), otherUserId);
        // The engine only logs a refusal; answering an id then would name a
        // room that does not exist.
        if (created.isNull()) {
            return new CreatePrivateRoomResponse(
                m_request.requestId(),
                ResponseError(QStringLiteral("Cannot create room in database.")));
        }
        return new CreatePrivateRoomResponse(m_request.requestId(), created.roomId());
    }

    UserToRoomRelationEngine *relations = engine->userToRoomRelationEngine();
    const UserToRoomRelation own
        = relations->findUserToRoomRelationByUserIdAndRoomId(userId(), existing.roomId());
    if (own.isNull()) {
        return new CreatePrivateRoomResponse(
            m_request.requestId(),
            ResponseError(userToRoomRelationNotFoundText(userId(), existing.roomId())));
    }
    // Two users share one private room: it is made again only in the sense
    // that the user who archived it gets it back, with every flag of it reset.
    if (!own.properties().isArchived()) {
        return new CreatePrivateRoomResponse(
            m_request.requestId(),
            ResponseError(QStringLiteral("UserToRoomRelationState::Abandoned expected")));
    }
    relations->updateUserToRoomRelation(
        UserToRoomRelation(userId(), existing.roomId(), UserToRoomRelationProperties()));
    return new CreatePrivateRoomResponse(m_request.requestId(), existing.roomId());
}

} // namespace network_message_processor_impl
