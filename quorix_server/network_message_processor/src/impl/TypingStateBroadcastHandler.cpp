#include "impl/TypingStateBroadcastHandler.h"

#include "QuorixServer.h"
#include "TcpConnectionFinder.h"
#include "TypingStateBroadcast.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::TypingStateBroadcast;

namespace network_message_processor_impl {

void TypingStateBroadcastHandler::handle(const TypingStateBroadcast &broadcast,
                                         QuorixServer *server, UserSession *userSession,
                                         TcpConnection * /*connection*/)
{
    // The typist is who the session says, whatever the client wrote, so no
    // one can make a room believe someone else is typing.
    TcpConnectionFinder(server->tcpConnectionPool(), server->userSessionPool(), server->engine())
        .sendToRoom(broadcast.roomId(),
                    TypingStateBroadcast(userSession->userId(), broadcast.roomId(),
                                         broadcast.isTyping(), broadcast.editingTextMessageId()),
                    userSession->userSessionId());
}

} // namespace network_message_processor_impl
