#pragma once

#include "RequestHandler.h"
#include "SetUserPictureRequest.h"

namespace network_message_processor_impl {

// Stores or, for empty bytes, removes a user's picture; the image format is
// left to the clients.
class SetUserPictureRequestHandler : public RequestHandler
{
public:
    explicit SetUserPictureRequestHandler(
        const client_server_protocol::SetUserPictureRequest &request);
    ~SetUserPictureRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserPictureRequest m_request;
};

} // namespace network_message_processor_impl
