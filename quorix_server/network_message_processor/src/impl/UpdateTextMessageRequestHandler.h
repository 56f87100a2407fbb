#pragma once

#include "RequestHandler.h"
#include "UpdateTextMessageRequest.h"

namespace network_message_processor_impl {

// Replaces a message's kind, markup, text and the properties its author
// edits; reactions stay, and only the editor has read the new form.
class UpdateTextMessageRequestHandler : public RequestHandler
{
public:
    explicit UpdateTextMessageRequestHandler(
        const client_server_protocol::UpdateTextMessageRequest &request);
    ~UpdateTextMessageRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UpdateTextMessageRequest m_request;
};

} // namespace network_message_processor_impl
