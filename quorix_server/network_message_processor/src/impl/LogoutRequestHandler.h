#pragma once

#include "LogoutRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Ends the requesting session.
class LogoutRequestHandler : public RequestHandler
{
public:
    explicit LogoutRequestHandler(const client_server_protocol::LogoutRequest &request);
    ~LogoutRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::LogoutRequest m_request;
};

} // namespace network_message_processor_impl
