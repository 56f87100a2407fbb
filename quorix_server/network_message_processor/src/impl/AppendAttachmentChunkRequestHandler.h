#pragma once

#include "AppendAttachmentChunkRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Appends one chunk of an upload through the file store.
class AppendAttachmentChunkRequestHandler : public RequestHandler
{
public:
    explicit AppendAttachmentChunkRequestHandler(
        const client_server_protocol::AppendAttachmentChunkRequest &request);
    ~AppendAttachmentChunkRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AppendAttachmentChunkRequest m_request;
};

} // namespace network_message_processor_impl
