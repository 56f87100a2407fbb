#pragma once

#include "RequestHandler.h"
#include "SetTextMessageTypeRequest.h"

namespace network_message_processor_impl {

// Makes a message a regular one, an issue or a meeting.
class SetTextMessageTypeRequestHandler : public RequestHandler
{
public:
    explicit SetTextMessageTypeRequestHandler(
        const client_server_protocol::SetTextMessageTypeRequest &request);
    ~SetTextMessageTypeRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetTextMessageTypeRequest m_request;
};

} // namespace network_message_processor_impl
