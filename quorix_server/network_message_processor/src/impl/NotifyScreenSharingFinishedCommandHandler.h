#pragma once

class QuorixServer;
class TcpConnection;
class UserSession;

namespace client_server_protocol {
class NotifyScreenSharingFinishedCommand;
}

namespace network_message_processor_impl {

// Ends the sender's screen sharing in a room: its remote-control grants there go, and the room
// hears of it.
class NotifyScreenSharingFinishedCommandHandler
{
public:
    static void handle(const client_server_protocol::NotifyScreenSharingFinishedCommand &command,
                       QuorixServer *server, UserSession *userSession, TcpConnection *connection);
};

} // namespace network_message_processor_impl
