#pragma once

#include "AttachmentSummaryChecksumsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// The attachment summary checksum of every room of the user.
class AttachmentSummaryChecksumsRequestHandler : public RequestHandler
{
public:
    explicit AttachmentSummaryChecksumsRequestHandler(
        const client_server_protocol::AttachmentSummaryChecksumsRequest &request);
    ~AttachmentSummaryChecksumsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AttachmentSummaryChecksumsRequest m_request;
};

} // namespace network_message_processor_impl
