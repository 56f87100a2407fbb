#pragma once

#include "AddUserToPublicRoomsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Makes a user a member of several rooms at once.
class AddUserToPublicRoomsRequestHandler : public RequestHandler
{
public:
    explicit AddUserToPublicRoomsRequestHandler(
        const client_server_protocol::AddUserToPublicRoomsRequest &request);
    ~AddUserToPublicRoomsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::AddUserToPublicRoomsRequest m_request;
};

} // namespace network_message_processor_impl
