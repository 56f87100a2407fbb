#include "impl/CreatePublicRoomRequestHandler.h"

#include <QDateTime>

#include "CreatePublicRoomResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "impl/TextLimits.h"

using client_server_protocol::CreatePublicRoomRequest;
using client_server_protocol::CreatePublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

CreatePublicRoomRequestHandler::CreatePublicRoomRequestHandler(
    const CreatePublicRoomRequest &request)
    : m_request(request)
{ }

CreatePublicRoomRequestHandler::~CreatePublicRoomRequestHandler() = default;

Response *CreatePublicRoomRequestHandler::handle()
{
    const QString roomName = m_request.roomName().trimmed();
    if (roomName.isEmpty()) {
        return new CreatePublicRoomResponse(m_request.requestId(),
                                            ResponseError(QStringLiteral("Room name is empty.")));
    }
    if (roomName.size() > kMaxRoomNameLength) {
        return new CreatePublicRoomResponse(m_request.requestId(),
                                            ResponseError(roomNameTooLongText()));
    }
    RoomEngine *rooms = server()->engine()->roomEngine();
    const qint64 roomId = rooms->nextRoomId();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    UserToRoomRelationProperties creatorProperties;
    creatorProperties.setIsModerator(true);
    rooms->createRoom(Room(roomId, RoomType::Public, roomName, RoomProperties(), now, now),
                      {UserToRoomRelation(userId(), roomId, creatorProperties)});
    // The engine only logs a refusal; the stored room is the verdict.
    if (rooms->findRoomByRoomId(roomId).isNull()) {
        return new CreatePublicRoomResponse(
            m_request.requestId(),
            ResponseError(QStringLiteral("Cannot create room in database.")));
    }
    return new CreatePublicRoomResponse(m_request.requestId(), roomId);
}

} // namespace network_message_processor_impl
