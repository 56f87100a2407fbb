#pragma once

#include "RequestHandler.h"
#include "StartCallRequest.h"

namespace network_message_processor_impl {

// Rings the callee's sessions on behalf of the sender's session.
class StartCallRequestHandler : public RequestHandler
{
public:
    explicit StartCallRequestHandler(const client_server_protocol::StartCallRequest &request);
    ~StartCallRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::StartCallRequest m_request;
};

} // namespace network_message_processor_impl
