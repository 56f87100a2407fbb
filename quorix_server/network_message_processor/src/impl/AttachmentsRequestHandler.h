#pragma once

#include "AttachmentsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// The attachments of the requested ids that exist.
class AttachmentsRequestHandler : public RequestHandler
{
public:
    explicit AttachmentsRequestHandler(const client_server_protocol::AttachmentsRequest &request);
    ~AttachmentsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AttachmentsRequest m_request;
};

} // namespace network_message_processor_impl
