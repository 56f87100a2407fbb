#pragma once

#include "BroadcastTextMessageRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Accepted and answered; the broadcast itself is not carried out.
class BroadcastTextMessageRequestHandler : public RequestHandler
{
public:
    explicit BroadcastTextMessageRequestHandler(
        const client_server_protocol::BroadcastTextMessageRequest &request);
    ~BroadcastTextMessageRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::BroadcastTextMessageRequest m_request;
};

} // namespace network_message_processor_impl
