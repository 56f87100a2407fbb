#pragma once

#include "RequestHandler.h"
#include "ServerCrashReportsRequest.h"

namespace network_message_processor_impl {

// Reads the newest crash reports of the server.
class ServerCrashReportsRequestHandler : public RequestHandler
{
public:
    explicit ServerCrashReportsRequestHandler(
        const client_server_protocol::ServerCrashReportsRequest &request);
    ~ServerCrashReportsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::ServerCrashReportsRequest m_request;
};

} // namespace network_message_processor_impl
