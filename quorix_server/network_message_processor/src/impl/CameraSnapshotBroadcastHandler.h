#pragma once

class QuorixServer;
class TcpConnection;
class UserSession;

namespace client_server_protocol {
class CameraSnapshotBroadcast;
}

namespace network_message_processor_impl {

// Passes a user's camera picture to everyone sharing a room with that user; a picture on behalf of
// someone else is refused.
class CameraSnapshotBroadcastHandler
{
public:
    static void handle(const client_server_protocol::CameraSnapshotBroadcast &broadcast,
                       QuorixServer *server, UserSession *userSession, TcpConnection *connection);
};

} // namespace network_message_processor_impl
