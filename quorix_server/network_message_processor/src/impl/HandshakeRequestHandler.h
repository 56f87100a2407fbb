#pragma once

#include "HandshakeRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Opens a connection: records the client's protocol version and tells the
// client which versions and message types the server speaks.
class HandshakeRequestHandler : public RequestHandler
{
public:
    // The one client protocol version the server accepts, as both ends of
    // the range it announces.
    static constexpr qint16 kMinProtocolVersion = 21;
    static constexpr qint16 kMaxProtocolVersion = 21;

    explicit HandshakeRequestHandler(const client_server_protocol::HandshakeRequest &request);
    ~HandshakeRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::HandshakeRequest m_request;
};

} // namespace network_message_processor_impl
