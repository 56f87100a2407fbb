#pragma once

#include "RequestHandler.h"
#include "SetTextMessagesReadTimestampsRequest.h"

namespace network_message_processor_impl {

// Records when the user read messages, with times the client gives or now.
class SetTextMessagesReadTimestampsRequestHandler : public RequestHandler
{
public:
    explicit SetTextMessagesReadTimestampsRequestHandler(
        const client_server_protocol::SetTextMessagesReadTimestampsRequest &request);
    ~SetTextMessagesReadTimestampsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetTextMessagesReadTimestampsRequest m_request;
};

} // namespace network_message_processor_impl
