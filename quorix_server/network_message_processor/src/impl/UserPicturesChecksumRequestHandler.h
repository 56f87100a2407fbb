#pragma once

#include "RequestHandler.h"
#include "UserPicturesChecksumRequest.h"

namespace network_message_processor_impl {

// Lets a client see at a glance whether any picture it holds is stale: one
// checksum over the users it shares rooms with and one over everybody.
class UserPicturesChecksumRequestHandler : public RequestHandler
{
public:
    explicit UserPicturesChecksumRequestHandler(
        const client_server_protocol::UserPicturesChecksumRequest &request);
    ~UserPicturesChecksumRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UserPicturesChecksumRequest m_request;
};

} // namespace network_message_processor_impl
