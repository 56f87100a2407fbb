#include "impl/RenamePublicRoomRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"
#include "impl/TextLimits.h"

using client_server_protocol::RenamePublicRoomRequest;
using client_server_protocol::RenamePublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

RenamePublicRoomRequestHandler::RenamePublicRoomRequestHandler(
    const RenamePublicRoomRequest &request)
    : m_request(request)
{ }

RenamePublicRoomRequestHandler::~RenamePublicRoomRequestHandler() = default;

Response *RenamePublicRoomRequestHandler::handle()
{
    RoomEngine *rooms = server()->engine()->roomEngine();
    const Room room = rooms->findRoomByRoomId(m_request.roomId());
    if (room.isNull()) {
        return new RenamePublicRoomResponse(m_request.requestId(),
                                            ResponseError(roomNotFoundText(m_request.roomId())));
    }
    if (m_request.roomName().size() > kMaxRoomNameLength) {
        return new RenamePublicRoomResponse(m_request.requestId(),
                                            ResponseError(roomNameTooLongText()));
    }
    // Stored as sent: a rename neither trims nor refuses an empty name.
    rooms->updateRoom(Room(room.roomId(), room.roomType(), m_request.roomName(), room.properties(),
                           room.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
    return new RenamePublicRoomResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
