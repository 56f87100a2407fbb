#include "impl/SetSpecificRoomPermissionsRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetSpecificRoomPermissionsRequest;
using client_server_protocol::SetSpecificRoomPermissionsResponse;

namespace network_message_processor_impl {

SetSpecificRoomPermissionsRequestHandler::SetSpecificRoomPermissionsRequestHandler(
    const SetSpecificRoomPermissionsRequest &request)
    : m_request(request)
{ }

SetSpecificRoomPermissionsRequestHandler::~SetSpecificRoomPermissionsRequestHandler() = default;

Response *SetSpecificRoomPermissionsRequestHandler::handle()
{
    RoomEngine *rooms = server()->engine()->roomEngine();
    const Room room = rooms->findRoomByRoomId(m_request.roomId());
    if (room.isNull()) {
        return new SetSpecificRoomPermissionsResponse(
            m_request.requestId(), ResponseError(roomNotFoundText(m_request.roomId())));
    }
    // The membership flags of the room stay; only its own permissions are
    // replaced, whole.
    RoomProperties properties = room.properties();
    properties.setSpecificRoomPermissions(m_request.specificRoomPermissions());
    rooms->updateRoom(Room(room.roomId(), room.roomType(), room.roomName(), properties,
                           room.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
    return new SetSpecificRoomPermissionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
