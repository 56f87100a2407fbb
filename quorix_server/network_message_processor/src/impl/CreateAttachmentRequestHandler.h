#pragma once

#include "CreateAttachmentRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Creates the record of a file attached to a message, the user's latest
// message in the room when the request names none.
class CreateAttachmentRequestHandler : public RequestHandler
{
public:
    explicit CreateAttachmentRequestHandler(
        const client_server_protocol::CreateAttachmentRequest &request);
    ~CreateAttachmentRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::CreateAttachmentRequest m_request;
};

} // namespace network_message_processor_impl
