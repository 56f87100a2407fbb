#pragma once

#include "EndCallRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Ends or declines a call the sender's session takes part in.
class EndCallRequestHandler : public RequestHandler
{
public:
    explicit EndCallRequestHandler(const client_server_protocol::EndCallRequest &request);
    ~EndCallRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::EndCallRequest m_request;
};

} // namespace network_message_processor_impl
