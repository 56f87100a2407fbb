#pragma once

#include "RequestHandler.h"
#include "SetAttachmentFileChecksumRequest.h"

namespace network_message_processor_impl {

// Stores the checksum the client computed over the file, once, and opens
// the upload.
class SetAttachmentFileChecksumRequestHandler : public RequestHandler
{
public:
    explicit SetAttachmentFileChecksumRequestHandler(
        const client_server_protocol::SetAttachmentFileChecksumRequest &request);
    ~SetAttachmentFileChecksumRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetAttachmentFileChecksumRequest m_request;
};

} // namespace network_message_processor_impl
