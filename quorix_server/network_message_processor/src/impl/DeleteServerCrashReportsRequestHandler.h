#pragma once

#include "DeleteServerCrashReportsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Removes every crash report of the server.
class DeleteServerCrashReportsRequestHandler : public RequestHandler
{
public:
    explicit DeleteServerCrashReportsRequestHandler(
        const client_server_protocol::DeleteServerCrashReportsRequest &request);
    ~DeleteServerCrashReportsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::DeleteServerCrashReportsRequest m_request;
};

} // namespace network_message_processor_impl
