#include "impl/DeleteRoomRequestHandler.h"

#include <QDebug>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"

using client_server_protocol::DeleteRoomRequest;
using client_server_protocol::DeleteRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

DeleteRoomRequestHandler::DeleteRoomRequestHandler(const DeleteRoomRequest &request)
    : m_request(request)
{ }

DeleteRoomRequestHandler::~DeleteRoomRequestHandler() = default;

Response *DeleteRoomRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const qint64 roomId = m_request.roomId();
    if (engine->roomEngine()->findRoomByRoomId(roomId).isNull()) {
        return new DeleteRoomResponse(m_request.requestId(),
                                      ResponseError(roomNotFoundText(roomId)));
    }
    engine->roomEngine()->deleteRoom(roomId);
    qDebug().noquote() << QStringLiteral("Room Deleted, room ID: '%1', user '%2'")
                              .arg(roomId)
                              .arg(engine->userEngine()->findUserByUserId(userId()).userName());
    return new DeleteRoomResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
