#pragma once

class QuorixServer;
class TcpConnection;
class UserSession;

namespace client_server_protocol {
class SvcVideoFrameEventConfirmationCommand;
}

namespace network_message_processor_impl {

// Hands a client's receipt for a video frame to its session's quality manager.
class SvcVideoFrameEventConfirmationCommandHandler
{
public:
    static void handle(const client_server_protocol::SvcVideoFrameEventConfirmationCommand &command,
                       QuorixServer *server, UserSession *userSession, TcpConnection *connection);
};

} // namespace network_message_processor_impl
