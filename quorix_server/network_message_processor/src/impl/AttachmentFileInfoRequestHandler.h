#pragma once

#include "AttachmentFileInfoRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Tells how much of an attachment's file the server holds, so that an
// interrupted upload resumes where it stopped.
class AttachmentFileInfoRequestHandler : public RequestHandler
{
public:
    explicit AttachmentFileInfoRequestHandler(
        const client_server_protocol::AttachmentFileInfoRequest &request);
    ~AttachmentFileInfoRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AttachmentFileInfoRequest m_request;
};

} // namespace network_message_processor_impl
