#pragma once

#include "RequestHandler.h"
#include "UpdateAttachmentStateRequest.h"

namespace network_message_processor_impl {

// Moves an attachment to a state its client drives; the states of the
// server's own verification are the store's alone.
class UpdateAttachmentStateRequestHandler : public RequestHandler
{
public:
    explicit UpdateAttachmentStateRequestHandler(
        const client_server_protocol::UpdateAttachmentStateRequest &request);
    ~UpdateAttachmentStateRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UpdateAttachmentStateRequest m_request;
};

} // namespace network_message_processor_impl
