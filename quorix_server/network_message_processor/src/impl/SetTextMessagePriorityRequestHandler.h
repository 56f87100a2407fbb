#pragma once

#include "RequestHandler.h"
#include "SetTextMessagePriorityRequest.h"

namespace network_message_processor_impl {

// Changes the priority of a message.
class SetTextMessagePriorityRequestHandler : public RequestHandler
{
public:
    explicit SetTextMessagePriorityRequestHandler(
        const client_server_protocol::SetTextMessagePriorityRequest &request);
    ~SetTextMessagePriorityRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetTextMessagePriorityRequest m_request;
};

} // namespace network_message_processor_impl
