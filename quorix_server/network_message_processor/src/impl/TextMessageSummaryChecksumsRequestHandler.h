#pragma once

#include "RequestHandler.h"
#include "TextMessageSummaryChecksumsRequest.h"

namespace network_message_processor_impl {

// One checksum of the message pages of each of the user's rooms, for the
// client to find the rooms it must synchronise.
class TextMessageSummaryChecksumsRequestHandler : public RequestHandler
{
public:
    explicit TextMessageSummaryChecksumsRequestHandler(
        const client_server_protocol::TextMessageSummaryChecksumsRequest &request);
    ~TextMessageSummaryChecksumsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::TextMessageSummaryChecksumsRequest m_request;
};

} // namespace network_message_processor_impl
