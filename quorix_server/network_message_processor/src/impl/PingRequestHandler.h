#pragma once

#include "PingRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// The keep-alive: echoes the client's clock with the server's and keeps the
// round trip the client measured last in its session.
class PingRequestHandler : public RequestHandler
{
public:
    explicit PingRequestHandler(const client_server_protocol::PingRequest &request);
    ~PingRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::PingRequest m_request;
};

} // namespace network_message_processor_impl
