#pragma once

#include "DeleteAttachmentRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Deletes an attachment, and with its last attachment a message that has
// no text, when the user may delete that message.
class DeleteAttachmentRequestHandler : public RequestHandler
{
public:
    explicit DeleteAttachmentRequestHandler(
        const client_server_protocol::DeleteAttachmentRequest &request);
    ~DeleteAttachmentRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::DeleteAttachmentRequest m_request;
};

} // namespace network_message_processor_impl
