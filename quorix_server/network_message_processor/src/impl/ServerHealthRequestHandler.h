#pragma once

#include "RequestHandler.h"
#include "ServerHealthRequest.h"

namespace network_message_processor_impl {

// The server's health figures, version, protocol range, up time and counts.
class ServerHealthRequestHandler : public RequestHandler
{
public:
    explicit ServerHealthRequestHandler(const client_server_protocol::ServerHealthRequest &request);
    ~ServerHealthRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::ServerHealthRequest m_request;
};

} // namespace network_message_processor_impl
