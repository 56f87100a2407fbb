#pragma once

#include "RequestHandler.h"
#include "UserPictureRequest.h"

namespace network_message_processor_impl {

// A user's picture, unless the client already holds the current one.
class UserPictureRequestHandler : public RequestHandler
{
public:
    explicit UserPictureRequestHandler(const client_server_protocol::UserPictureRequest &request);
    ~UserPictureRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UserPictureRequest m_request;
};

} // namespace network_message_processor_impl
