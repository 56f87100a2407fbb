#pragma once

class QuorixServer;
class TcpConnection;
class UserSession;

namespace client_server_protocol {
class RemoteUserInputEvent;
}

namespace network_message_processor_impl {

// Passes a controller's input to the sessions of the sharer that granted it control in the room.
class RemoteUserInputEventHandler
{
public:
    static void handle(const client_server_protocol::RemoteUserInputEvent &event,
                       QuorixServer *server, UserSession *userSession, TcpConnection *connection);
};

} // namespace network_message_processor_impl
