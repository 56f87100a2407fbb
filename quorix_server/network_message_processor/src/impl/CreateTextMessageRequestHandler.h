#pragma once

#include "CreateTextMessageRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Posts a message, or a reply in a discussion, through the text-message
// engine; the engine's event tells the room.
class CreateTextMessageRequestHandler : public RequestHandler
{
public:
    explicit CreateTextMessageRequestHandler(
        const client_server_protocol::CreateTextMessageRequest &request);
    ~CreateTextMessageRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::CreateTextMessageRequest m_request;
};

} // namespace network_message_processor_impl
