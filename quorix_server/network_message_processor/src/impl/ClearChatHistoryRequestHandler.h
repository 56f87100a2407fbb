#pragma once

#include "ClearChatHistoryRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Deletes a room's top-level messages of a creation-time range, shortly
// after the answer has gone.
class ClearChatHistoryRequestHandler : public RequestHandler
{
public:
    explicit ClearChatHistoryRequestHandler(
        const client_server_protocol::ClearChatHistoryRequest &request);
    ~ClearChatHistoryRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::ClearChatHistoryRequest m_request;
};

} // namespace network_message_processor_impl
