/*
 * Declares a one-shot handler whose handle override is called by the inherited start.
 */
#pragma once

#include "AddUserToPublicRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Makes a user a member of a room.
class AddUserToPublicRoomRequestHandler : public RequestHandler
{
public:
    explicit AddUserToPublicRoomRequestHandler(
        const client_server_protocol::AddUserToPublicRoomRequest &request);
    ~AddUserToPublicRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    // Held by value, so the handler does not depend on the lifetime of the request passed in.
    client_server_protocol::AddUserToPublicRoomRequest m_request;
};

} // namespace network_message_processor_impl
