#pragma once

#include "AttachmentPagesRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// A room's attachments cut into pages with a checksum each.
class AttachmentPagesRequestHandler : public RequestHandler
{
public:
    explicit AttachmentPagesRequestHandler(
        const client_server_protocol::AttachmentPagesRequest &request);
    ~AttachmentPagesRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AttachmentPagesRequest m_request;
};

} // namespace network_message_processor_impl
