/*
 * Declares the thumbnail handler, which start runs through the handle override.
 */
#pragma once

#include "AttachmentThumbnailRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reads the thumbnail kept beside an attachment's file.
class AttachmentThumbnailRequestHandler : public RequestHandler
{
public:
    explicit AttachmentThumbnailRequestHandler(
        const client_server_protocol::AttachmentThumbnailRequest &request);
    ~AttachmentThumbnailRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    // A copy of the request, kept so that handle can still read its ids after the constructor's
    // argument is gone.
    client_server_protocol::AttachmentThumbnailRequest m_request;
};

} // namespace network_message_processor_impl
