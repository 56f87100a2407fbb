#include "impl/CameraSnapshotBroadcastHandler.h"

#include "CameraSnapshotBroadcast.h"
#include "Engine.h"
#include "FlatSet.h"
#include "QuorixServer.h"
#include "ServerErrorEvent.h"
#include "TcpConnection.h"
#include "TcpConnectionFinder.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::CameraSnapshotBroadcast;
using client_server_protocol::ServerErrorEvent;

namespace network_message_processor_impl {

void CameraSnapshotBroadcastHandler::handle(const CameraSnapshotBroadcast &broadcast,
                                            QuorixServer *server, UserSession *userSession,
                                            TcpConnection *connection)
{
    if (userSession->userId() != broadcast.userId()) {
        connection->sendToClient(
            ServerErrorEvent(QStringLiteral("session->userId() != broadcast.userId()")));
        return;
    }
    const FlatSet<qint64> userIds
        = server->engine()->userToRoomRelationEngine()->userIdsByMutualRooms(broadcast.userId());
    TcpConnectionFinder(server->tcpConnectionPool(), server->userSessionPool(), server->engine())
        .connectionsByUserIds(userIds.values())
        .sendToClient(broadcast);
}

} // namespace network_message_processor_impl
