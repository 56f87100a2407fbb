#pragma once

#include "RequestHandler.h"
#include "SetUserProfileFieldsRequest.h"

namespace network_message_processor_impl {

// Replaces a user's profile fields; rights and account flags stay as stored.
class SetUserProfileFieldsRequestHandler : public RequestHandler
{
public:
    explicit SetUserProfileFieldsRequestHandler(
        const client_server_protocol::SetUserProfileFieldsRequest &request);
    ~SetUserProfileFieldsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserProfileFieldsRequest m_request;
};

} // namespace network_message_processor_impl
