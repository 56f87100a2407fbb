#include "impl/RemoteUserInputEventHandler.h"

#include "QuorixServer.h"
#include "RemoteControlAccessKeeper.h"
#include "RemoteUserInputEvent.h"
#include "ServerErrorEvent.h"
#include "TcpConnection.h"
#include "TcpConnectionFinder.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::RemoteUserInputEvent;
using client_server_protocol::ServerErrorEvent;

namespace network_message_processor_impl {

void RemoteUserInputEventHandler::handle(const RemoteUserInputEvent &event, QuorixServer *server,
                                         UserSession *userSession, TcpConnection *connection)
{
    // A grant names the controlling user; input claiming to come from a
    // granted user but sent by another would let anyone steer the screen.
    if (userSession->userId() != event.masterUserId()) {
        connection->sendToClient(
            ServerErrorEvent(QStringLiteral("session->userId() != event.masterUserId()")));
        return;
    }
    const TcpConnectionFinder finder(server->tcpConnectionPool(), server->userSessionPool(),
                                     server->engine());
    TcpConnectionList connections;
    for (UserSession *slaveSession :
         server->userSessionPool()->findUserSessionsByUserId(event.slaveUserId())) {
        if (slaveSession->remoteControlAccessKeeper()->hasRemoteControlAccess(event.masterUserId(),
                                                                              event.roomId())) {
            connections.append(finder.connectionsByUserSessionId(slaveSession->userSessionId()));
        }
    }
    connections.sendToClient(event);
}

} // namespace network_message_processor_impl
