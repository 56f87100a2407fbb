#pragma once

#include "AcceptCallRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Accepts a ringing call on the sender's session.
class AcceptCallRequestHandler : public RequestHandler
{
public:
    explicit AcceptCallRequestHandler(const client_server_protocol::AcceptCallRequest &request);
    ~AcceptCallRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AcceptCallRequest m_request;
};

} // namespace network_message_processor_impl
