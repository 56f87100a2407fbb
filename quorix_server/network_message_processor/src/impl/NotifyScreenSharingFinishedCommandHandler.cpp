#include "impl/NotifyScreenSharingFinishedCommandHandler.h"

#include "NotifyScreenSharingFinishedCommand.h"
#include "QuorixServer.h"
#include "RemoteControlAccessKeeper.h"
#include "ScreenSharingFinishedEvent.h"
#include "TcpConnectionFinder.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::NotifyScreenSharingFinishedCommand;
using client_server_protocol::ScreenSharingFinishedEvent;

namespace network_message_processor_impl {

void NotifyScreenSharingFinishedCommandHandler::handle(
    const NotifyScreenSharingFinishedCommand &command, QuorixServer *server,
    UserSession *userSession, TcpConnection * /*connection*/)
{
    const qint64 roomId = command.roomId();
    userSession->remoteControlAccessKeeper()->onScreenSharingFinished(roomId);
    TcpConnectionList connections = TcpConnectionFinder(server->tcpConnectionPool(),
                                                        server->userSessionPool(), server->engine())
                                        .connectionsByRoomId(roomId);
    if (!userSession->userSessionSettings().isScreenSharingEchoEnabled()) {
        connections.removeAllByUserSessionId(userSession->userSessionId());
    }
    connections.sendToClient(ScreenSharingFinishedEvent(roomId, userSession->userId()));
}

} // namespace network_message_processor_impl
