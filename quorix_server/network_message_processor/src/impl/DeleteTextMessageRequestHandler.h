#pragma once

#include "DeleteTextMessageRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Deletes a message with its discussion and attachments.
class DeleteTextMessageRequestHandler : public RequestHandler
{
public:
    explicit DeleteTextMessageRequestHandler(
        const client_server_protocol::DeleteTextMessageRequest &request);
    ~DeleteTextMessageRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::DeleteTextMessageRequest m_request;
};

} // namespace network_message_processor_impl
