#pragma once

#include "RequestHandler.h"
#include "SetAttachmentThumbnailRequest.h"

namespace network_message_processor_impl {

// Writes the thumbnail kept beside an attachment's file.
class SetAttachmentThumbnailRequestHandler : public RequestHandler
{
public:
    explicit SetAttachmentThumbnailRequestHandler(
        const client_server_protocol::SetAttachmentThumbnailRequest &request);
    ~SetAttachmentThumbnailRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetAttachmentThumbnailRequest m_request;
};

} // namespace network_message_processor_impl
