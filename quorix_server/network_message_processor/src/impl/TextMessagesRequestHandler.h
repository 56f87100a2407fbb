#pragma once

#include "RequestHandler.h"
#include "TextMessagesRequest.h"

namespace network_message_processor_impl {

// Messages by id, only those of the requester's rooms; answered before
// start returns.
class TextMessagesRequestHandler : public RequestHandler
{
public:
    explicit TextMessagesRequestHandler(const client_server_protocol::TextMessagesRequest &request);
    ~TextMessagesRequestHandler() override;

    void start() override;

private:
    client_server_protocol::TextMessagesRequest m_request;
};

} // namespace network_message_processor_impl
