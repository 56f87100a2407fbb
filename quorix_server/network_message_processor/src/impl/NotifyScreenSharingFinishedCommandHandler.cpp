/*
 * Passes the end of screen sharing first to the sender's own remote-control keeper and then, as an
 * event carrying the room and the sender's user id, to the room. Nothing is returned to the
 * caller.
 */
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
    // Names the one session to leave out, the sender's own, unless its settings ask for the echo;
    // then the id stays empty.
    const QByteArray notEchoedTo = userSession->userSessionSettings().isScreenSharingEchoEnabled()
        ? QByteArray()
        : userSession->userSessionId();
    TcpConnectionFinder(server->tcpConnectionPool(), server->userSessionPool(), server->engine())
        .sendToRoom(roomId, ScreenSharingFinishedEvent(roomId, userSession->userId()), notEchoedTo);
}

} // namespace network_message_processor_impl
