#pragma once

class QuorixServer;
class TcpConnection;
class UserSession;

namespace client_server_protocol {
class TypingStateBroadcast;
}

namespace network_message_processor_impl {

// Tells the other members of a room that the sender is typing there.
class TypingStateBroadcastHandler
{
public:
    static void handle(const client_server_protocol::TypingStateBroadcast &broadcast,
                       QuorixServer *server, UserSession *userSession, TcpConnection *connection);
};

} // namespace network_message_processor_impl
