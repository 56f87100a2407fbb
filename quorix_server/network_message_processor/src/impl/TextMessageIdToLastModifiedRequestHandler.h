#pragma once

#include "RequestHandler.h"
#include "TextMessageIdToLastModifiedRequest.h"

namespace network_message_processor_impl {

// Tells a client which messages of one of its rooms changed when, for
// an id range, so that it fetches only what it lacks.
class TextMessageIdToLastModifiedRequestHandler : public RequestHandler
{
public:
    explicit TextMessageIdToLastModifiedRequestHandler(
        const client_server_protocol::TextMessageIdToLastModifiedRequest &request);
    ~TextMessageIdToLastModifiedRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::TextMessageIdToLastModifiedRequest m_request;
};

} // namespace network_message_processor_impl
