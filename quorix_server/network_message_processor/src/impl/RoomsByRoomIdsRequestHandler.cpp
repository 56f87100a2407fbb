#include "impl/RoomsByRoomIdsRequestHandler.h"

#include <QSet>

#include "Engine.h"
#include "QuorixServer.h"
#include "RoomEngine.h"
#include "RoomsByRoomIdsResponse.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::RoomsByRoomIdsRequest;
using client_server_protocol::RoomsByRoomIdsResponse;

namespace network_message_processor_impl {

RoomsByRoomIdsRequestHandler::RoomsByRoomIdsRequestHandler(const RoomsByRoomIdsRequest &request)
    : m_request(request)
{ }

RoomsByRoomIdsRequestHandler::~RoomsByRoomIdsRequestHandler() = default;

Response *RoomsByRoomIdsRequestHandler::handle()
{
    Engine *engine = server()->engine();
    UserToRoomRelationEngine *relations = engine->userToRoomRelationEngine();
    const QList<qint64> ownRoomIds = relations->roomIdsByUserId(userId());
    const QSet<qint64> ownRooms(ownRoomIds.begin(), ownRoomIds.end());

    // Rooms the sender does not belong to are left out without a word, so
    // that an answer tells nothing about rooms of others.
    RoomList rooms;
    UserToRoomRelationList memberships;
    const RoomList requested = engine->roomEngine()->selectRoomsByRoomIds(m_request.roomIds());
    for (const Room &room : requested) {
        if (!ownRooms.contains(room.roomId())) {
            continue;
        }
        rooms.append(room);
        memberships.append(relations->selectUserToRoomRelationsByRoomId(room.roomId()));
    }
    return new RoomsByRoomIdsResponse(m_request.requestId(), rooms, memberships);
}

} // namespace network_message_processor_impl
