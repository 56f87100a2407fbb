#pragma once

#include "RequestHandler.h"
#include "ServerSslOptionsRequest.h"

namespace network_message_processor_impl {

// Reads the listener certificate settings: the certificate, but neither its
// private key nor the key's pass phrase.
class ServerSslOptionsRequestHandler : public RequestHandler
{
public:
    explicit ServerSslOptionsRequestHandler(
        const client_server_protocol::ServerSslOptionsRequest &request);
    ~ServerSslOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::ServerSslOptionsRequest m_request;
};

} // namespace network_message_processor_impl
