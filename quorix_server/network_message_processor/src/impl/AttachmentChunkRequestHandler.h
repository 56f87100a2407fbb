#pragma once

#include "AttachmentChunkRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reads one chunk of an attachment's file for a download.
class AttachmentChunkRequestHandler : public RequestHandler
{
public:
    explicit AttachmentChunkRequestHandler(
        const client_server_protocol::AttachmentChunkRequest &request);
    ~AttachmentChunkRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AttachmentChunkRequest m_request;
};

} // namespace network_message_processor_impl
