#include "impl/ClonePublicRoomRequestHandler.h"

#include <QDateTime>

#include "ClonePublicRoomResponse.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationList.h"
#include "impl/TextLimits.h"

using client_server_protocol::ClonePublicRoomRequest;
using client_server_protocol::ClonePublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

ClonePublicRoomRequestHandler::ClonePublicRoomRequestHandler(const ClonePublicRoomRequest &request)
    : m_request(request)
{ }

ClonePublicRoomRequestHandler::~ClonePublicRoomRequestHandler() = default;

Response *ClonePublicRoomRequestHandler::handle()
{
    Engine *engine = server()->engine();
    RoomEngine *rooms = engine->roomEngine();
    const qint64 sourceRoomId = m_request.roomIdToBeCloned();
    if (rooms->findRoomByRoomId(sourceRoomId).isNull()) {
        return new ClonePublicRoomResponse(m_request.requestId(),
                                           ResponseError(roomNotFoundText(sourceRoomId)));
    }
    if (m_request.clonedRoomName().size() > kMaxRoomNameLength) {
        return new ClonePublicRoomResponse(m_request.requestId(),
                                           ResponseError(roomNameTooLongText()));
    }
    const qint64 roomId = rooms->nextRoomId();

    // Members keep their own flags and permissions in the clone; whoever
    // cloned it moderates it.
    UserToRoomRelationList memberships;
    const UserToRoomRelationList sourceMemberships
        = engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(sourceRoomId);
    for (const UserToRoomRelation &source : sourceMemberships) {
        UserToRoomRelationProperties properties = source.properties();
        if (source.userId() == userId()) {
            properties.setIsModerator(true);
        }
        memberships.append(UserToRoomRelation(source.userId(), roomId, properties));
    }

    // The room's own settings start afresh: only the members are cloned.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    rooms->createRoom(
        Room(roomId, RoomType::Public, m_request.clonedRoomName(), RoomProperties(), now, now),
        memberships);
    // The engine refuses a room without members and only logs it; an id
    // answered then would name a room that does not exist.
    if (rooms->findRoomByRoomId(roomId).isNull()) {
        return new ClonePublicRoomResponse(
            m_request.requestId(),
            ResponseError(QStringLiteral("Cannot create room in database.")));
    }
    return new ClonePublicRoomResponse(m_request.requestId(), roomId);
}

} // namespace network_message_processor_impl
