#pragma once

#include "RequestHandler.h"
#include "TextMessagePagesRequest.h"

namespace network_message_processor_impl {

// The checksummed pages of a room's messages, cut on the global pool;
// answered later.
class TextMessagePagesRequestHandler : public RequestHandler
{
public:
    explicit TextMessagePagesRequestHandler(
        const client_server_protocol::TextMessagePagesRequest &request);
    ~TextMessagePagesRequestHandler() override;

    void start() override;

private:
    client_server_protocol::TextMessagePagesRequest m_request;
};

} // namespace network_message_processor_impl
