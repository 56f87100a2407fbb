#pragma once

#include "RenameAttachmentRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Gives an attachment another file name.
class RenameAttachmentRequestHandler : public RequestHandler
{
public:
    explicit RenameAttachmentRequestHandler(
        const client_server_protocol::RenameAttachmentRequest &request);
    ~RenameAttachmentRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::RenameAttachmentRequest m_request;
};

} // namespace network_message_processor_impl
