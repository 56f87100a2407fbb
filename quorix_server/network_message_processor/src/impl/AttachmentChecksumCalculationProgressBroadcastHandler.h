#pragma once

class QuorixServer;
class TcpConnection;
class UserSession;

namespace client_server_protocol {
class AttachmentChecksumCalculationProgressBroadcast;
}

namespace network_message_processor_impl {

// Passes a client's checksum progress to every member of the attachment's room, the sender's own
// sessions included.
class AttachmentChecksumCalculationProgressBroadcastHandler
{
public:
    static void
    handle(const client_server_protocol::AttachmentChecksumCalculationProgressBroadcast &broadcast,
           QuorixServer *server, UserSession *userSession, TcpConnection *connection);
};

} // namespace network_message_processor_impl
